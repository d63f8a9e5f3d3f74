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
         usr/share/icons/hicolor/scalable/apps/ru.lenscalc.LensCalc.svg; do
    [ -e "$dest/$f" ] || { echo "not installed: $f"; exit 1; }
done
# The icon at every size, drawn at that size.
for size in 16 22 24 32 48 64 128 256; do
    png=$dest/usr/share/icons/hicolor/${size}x${size}/apps/ru.lenscalc.LensCalc.png
    file "$png" | grep -q "PNG image data, $size x $size," || { echo "no $size px icon: $png"; exit 1; }
done
desktop-file-validate "$dest/usr/share/applications/ru.lenscalc.LensCalc.desktop"
appstreamcli validate --no-net "$dest/usr/share/metainfo/ru.lenscalc.LensCalc.metainfo.xml"
echo "installed files validate"
