#!/bin/sh
# Runs a command of the Windows build under Wine with the screen at the given
# resolution in dots per inch, as Windows' display scaling sets it (LogPixels:
# 96 for 100 %, 120 for 125 %, 144 for 150 %, ...). Each resolution has a Wine
# prefix of its own, copied once from the build's prefix, since the setting
# holds for every program in a prefix.
#   with_dpi.sh BUILD_DIR DPI COMMAND...
set -e
build=$1 dpi=$2
shift 2
prefix=$build/wineprefix-dpi$dpi
if [ ! -f "$prefix/.dpi" ]; then
    "$build/wine-run.sh" wineboot --init # the build's prefix, made once
    WINEPREFIX=$build/wineprefix wineserver -w
    rm -rf "$prefix"
    cp -a "$build/wineprefix" "$prefix"
    WINEPREFIX=$prefix "$build/wine-run.sh" reg add 'HKCU\Control Panel\Desktop' \
        /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null
    WINEPREFIX=$prefix wineserver -w
    touch "$prefix/.dpi"
fi
WINEPREFIX=$prefix exec "$@"
