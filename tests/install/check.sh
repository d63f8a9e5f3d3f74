#!/usr/bin/env bash
# Installs the build into a temporary DESTDIR and checks what a desktop needs:
# the program without a run path, its menu entry, its icon at every size, its
# AppStream data, and the software-centre catalog made from them.
#   check.sh BUILD APP-ID [unhardened]
# with the icon's sizes, from the build, in LENSCALC_ICON_SIZES.
set -euo pipefail
build=$1 id=$2 hardening=${3:-}
here=$(dirname "$0")
dest=$(mktemp -d)
trap 'rm -rf "$dest"' EXIT
DESTDIR=$dest/root cmake --install "$build" --prefix /usr >/dev/null
root=$dest/root
for f in usr/bin/lenscalc usr/share/applications/$id.desktop \
         usr/share/metainfo/$id.metainfo.xml usr/share/man/man1/lenscalc.1.gz \
         usr/share/man/ru/man1/lenscalc.1.gz \
         usr/share/icons/hicolor/scalable/apps/$id.svg; do
    [ -e "$root/$f" ] || { echo "not installed: $f"; exit 1; }
done
# The icon at every size, drawn at that size.
for size in $LENSCALC_ICON_SIZES; do
    png=$root/usr/share/icons/hicolor/${size}x${size}/apps/$id.png
    file "$png" | grep -q "PNG image data, $size x $size," || { echo "no $size px icon: $png"; exit 1; }
done
"$here"/../binary/check.sh installed "$root/usr/bin/lenscalc" ${hardening:+"$hardening"}
desktop-file-validate "$root/usr/share/applications/$id.desktop"

"$here"/validate_appstream.sh "$root" "$id"

# man finds the page in the reader's language, and each page renders without
# a warning. The Russian locale is made in a folder of the test's own, so the
# check needs no root and leaves the machine as it was.
mkdir -p "$dest/locale"
# (localedef exits 1 for warnings about the locale's source.)
localedef -i ru_RU -c -f UTF-8 "$dest/locale/ru_RU.UTF-8" >"$dest/locale.log" 2>&1 ||
    [ -f "$dest/locale/ru_RU.UTF-8/LC_CTYPE" ] || { cat "$dest/locale.log"; echo "could not make the locale ru_RU.UTF-8"; exit 1; }
manual() { LOCPATH=$dest/locale LC_ALL=$1 LANGUAGE='' MANPATH=$root/usr/share/man man "${@:2}"; }
for case in C.UTF-8:man1:NAME ru_RU.UTF-8:ru/man1:ИМЯ; do
    IFS=: read -r locale folder heading <<<"$case"
    found=$(manual "$locale" -w lenscalc)
    [ "$found" = "$root/usr/share/man/$folder/lenscalc.1.gz" ] ||
        { echo "under $locale man finds \"$found\" instead of the page in $folder"; exit 1; }
    page=$(MANWIDTH=80 manual "$locale" --warnings lenscalc 2>"$dest/man.log") || { cat "$dest/man.log"; exit 1; }
    [ ! -s "$dest/man.log" ] || { echo "the page in $folder renders with warnings:"; cat "$dest/man.log"; exit 1; }
    grep -q "^$heading" <<<"$page" || { echo "the page in $folder has no heading $heading"; exit 1; }
done

# The catalog a software centre reads: the component, with its icons cached
# at 64 px and more (the catalog drops a component without one).
appstreamcli compose --no-net --no-color --prefix=/usr --origin=lenscalc \
    --result-root="$dest/catalog" "$root" >"$dest/compose.log" || { cat "$dest/compose.log"; exit 1; }
catalog=$(zcat "$dest/catalog/usr/share/swcatalog/xml/lenscalc.xml.gz")
grep -q "<id>$id</id>" <<<"$catalog" || { echo "no component in the catalog:"; cat "$dest/compose.log"; exit 1; }
grep -q '<icon type="cached" width="64" height="64">' <<<"$catalog" || { echo "no 64 px icon in the catalog"; exit 1; }
file "$dest/catalog/usr/share/swcatalog/icons/lenscalc/64x64/$id.png" | grep -q 'PNG image data, 64 x 64,' ||
    { echo "the catalog's 64 px icon is missing"; exit 1; }
grep -q '<category>Calculator</category>' <<<"$catalog" || { echo "the catalog lost the category Calculator"; exit 1; }
echo "installed files validate; the catalog holds $id with its icons"
