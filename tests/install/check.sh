#!/usr/bin/env bash
# Installs the build into a temporary DESTDIR and validates what a desktop
# needs: the program, its menu entry, its icon and its AppStream data.
set -euo pipefail
build=$1
dest=$(mktemp -d)
trap 'rm -rf "$dest"' EXIT
DESTDIR=$dest cmake --install "$build" --prefix /usr >/dev/null
for f in usr/bin/lenscalc usr/share/applications/ru.lenscalc.LensCalc.desktop \
         usr/share/metainfo/ru.lenscalc.LensCalc.metainfo.xml \
         usr/share/icons/hicolor/32x32/apps/lenscalc.xpm; do
    [ -e "$dest/$f" ] || { echo "not installed: $f"; exit 1; }
done
desktop-file-validate "$dest/usr/share/applications/ru.lenscalc.LensCalc.desktop"
appstreamcli validate --no-net "$dest/usr/share/metainfo/ru.lenscalc.LensCalc.metainfo.xml"
echo "installed files validate"
