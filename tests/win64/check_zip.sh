#!/usr/bin/env bash
# The zip as a user gets it: it matches the checksum beside it; unpacked into
# an empty folder, it holds every DLL its programs import that Windows itself
# does not have, and lenscalc.exe in it starts in a fresh Wine prefix, with
# nothing else on the DLL search path, and shows its main window (saved as
# screenshots/lenscalc-exe.png) with its text drawn as on Linux.
# Usage: check_zip.sh <build folder> <program title> <package name>
set -euo pipefail
build=$(cd "$1" && pwd)
title=$2
package=$3
. "$(dirname "$0")/check-common.sh"

zip=$build/$package.zip
[ -f "$zip" ] || fail "no $zip: run cpack -G ZIP"
(cd "$build" && sha256sum --quiet --check "$(basename "$zip").sha256") || fail "the zip does not match its checksum file"
work=$build/check-zip
rm -rf "$work"
mkdir -p "$work"
unzip -q "$zip" -d "$work/unpacked"
app=$work/unpacked/$package
[ -f "$app/lenscalc.exe" ] || fail "no lenscalc.exe in the zip's folder"
# A GUI program with its icon and a version naming the product.
x86_64-w64-mingw32-objdump -p "$app/lenscalc.exe" | grep 'Subsystem.*Windows GUI' >/dev/null ||
    fail "lenscalc.exe is not a GUI program (it would open a console window)"
wrestool -l "$app/lenscalc.exe" | grep 'type=group_icon' >/dev/null || fail "lenscalc.exe has no icon"
wrestool -x --raw -t 16 "$app/lenscalc.exe" | iconv -f UTF-16LE -t UTF-8 2>/dev/null |
    grep -aF "$title" >/dev/null || fail "lenscalc.exe's version does not name the product"
fresh_prefix "$work/prefix"

system32=$WINEPREFIX/drive_c/windows/system32
missing=0
while IFS= read -r -d '' file; do
    for dll in $(x86_64-w64-mingw32-objdump -p "$file" | awk '/DLL Name:/ {print $3}'); do
        if [ -n "$(find "$app" -maxdepth 1 -iname "$dll" -print -quit)" ] ||
           [ -e "$system32/${dll,,}" ] || [[ ${dll,,} == api-ms-win-* ]]; then
            continue
        fi
        echo "${file#"$app"/} imports $dll, which is neither in the zip nor part of Windows" >&2
        missing=1
    done
done < <(find "$app" \( -iname '*.exe' -o -iname '*.dll' \) -print0)
[ "$missing" -eq 0 ] || fail "DLLs missing from the zip"

LANG=ru_RU.UTF-8 LC_ALL=ru_RU.UTF-8 wine "$app/lenscalc.exe" &
pid=$!
wait_for_window "$title"
kill -0 "$pid" 2>/dev/null || fail "lenscalc.exe ended by itself"
grab_screen "$build/screenshots/lenscalc-exe.png"
# The goal line is blue and drawn by FreeType, as on Linux, so some of its
# pixels are pure blue; GDI's thinner strokes reach none.
pngtopnm "$build/screenshots/lenscalc-exe.png" | ppmhist -noheader |
    awk '$1 <= 16 && $2 <= 16 && $3 >= 250 { found = 1 } END { exit !found }' ||
    fail "the goal line has no pure blue pixel: its text is not drawn as on Linux"
wineserver -k
wait "$pid" 2>/dev/null || true
echo "the zip's lenscalc.exe started and showed its main window; files:"
(cd "$app" && find . -type f | sort)
