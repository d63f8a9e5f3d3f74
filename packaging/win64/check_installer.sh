#!/usr/bin/env bash
# The installer as a user runs it, once it matches the checksum beside it,
# silently, in a fresh Wine prefix: an older
# version first, then this one over it (the older one is removed first), the
# installed program started from its folder, then the uninstaller, after which
# nothing of the program is left: no folder, no Start-menu entry, no registry key.
set -euo pipefail
build=$(cd "$1" && pwd)
. "$(dirname "$0")/check-common.sh"

installer=$(ls "$build"/lenscalc-*-win64.exe) || fail "no installer in $build: run cpack -G NSIS"
(cd "$build" && sha256sum --quiet --check "$(basename "$installer").sha256") ||
    fail "the installer does not match its checksum file"
version=$(basename "$installer" | sed 's/^lenscalc-\(.*\)-win64\.exe$/\1/')
work=$build/check-installer
rm -rf "$work"
mkdir -p "$work"
# The same package under an older version number stands in for the last release.
(cd "$build" && cpack -G NSIS -R 0.9.0 -B "$work/old" -D CPACK_PACKAGE_FILE_NAME=lenscalc-0.9.0-win64 \
    >"$work/old.log") || { cat "$work/old.log"; fail "could not make the older installer"; }
fresh_prefix "$work/prefix"

key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\lenscalc'
programs=$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start\ Menu/Programs
folder=$WINEPREFIX/drive_c/Program\ Files/lenscalc
shown_version() { wine reg query "$key" /v DisplayVersion 2>/dev/null | tr -d '\r' | awk '/DisplayVersion/ {print $3}'; }
entries() { wine reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall' 2>/dev/null |
            tr -d '\r' | grep -ci 'lenscalc' || true; }

wine "$work/old/lenscalc-0.9.0-win64.exe" /S
wineserver -w
[ "$(shown_version)" = 0.9.0 ] || fail "the older version did not install"

wine "$installer" /S
wineserver -w
[ "$(shown_version)" = "$version" ] || fail "the installed programs list does not show $version"
[ "$(entries)" = 1 ] || fail "more than one entry in the installed programs list"
{ [ -f "$folder/lenscalc.exe" ] && [ -f "$folder/platforms/qwindows.dll" ]; } || fail "program files missing"
link=$(find "$programs" -name 'Выбор объектива для ТВ камеры.lnk' -print -quit)
[ -n "$link" ] || fail "no Start-menu entry named after the program"
wine reg query "$key" /v DisplayIcon | grep -i 'lenscalc.exe' >/dev/null || fail "no icon in the programs list"

LANG=ru_RU.UTF-8 LC_ALL=ru_RU.UTF-8 wine "C:\\Program Files\\lenscalc\\lenscalc.exe" &
pid=$!
wait_for_window "Выбор объектива для ТВ камеры"
grab_screen "$build/screenshots/lenscalc-installed.png"
wineserver -k
wait "$pid" 2>/dev/null || true

wine "C:\\Program Files\\lenscalc\\Uninstall.exe" /S
wineserver -w
[ ! -e "$folder" ] || { find "$folder"; fail "files left in Program Files"; }
[ -z "$(find "$programs" -iname '*lenscalc*' -o -iname '*объектив*')" ] || fail "Start-menu entries left"
[ "$(entries)" = 0 ] || fail "the installed programs list still shows the program"
! wine reg query 'HKLM\Software\lenscalc' >/dev/null 2>&1 || fail "registry key HKLM\\Software\\lenscalc left"
echo "installed 0.9.0, upgraded to $version, started, uninstalled: nothing left"
