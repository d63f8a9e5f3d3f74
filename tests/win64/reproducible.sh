#!/usr/bin/env bash
# The Windows zip and installer are the same bytes when built again from a
# copy of the source in another folder, checked out and built at another time,
# in another time zone and character set, against the same Qt; where they
# differ, diffoscope says how (when installed).
#   reproducible.sh SOURCE-DIR BUILD-DIR PACKAGE-NAME QT-PREFIX
#   (BUILD-DIR: build-win64, packaged against the Qt in QT-PREFIX)
set -euo pipefail
source=$1 build=$2 name=$3 qt=$4
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
copy=$("$(dirname "$0")/../copy_elsewhere.sh" "$source" "$dir")
# The copy has no history to take the project's time from: it is handed the
# first build's, as a reproducible builder hands it on.
epoch=$(sed -n 's/^set(CPACK_LENSCALC_SOURCE_DATE_EPOCH "\([0-9]*\)")$/\1/p' "$build/CPackConfig.cmake")
[ -n "$epoch" ] || { echo "no project time in $build/CPackConfig.cmake"; exit 1; }
if ! (cd "$copy" && export TZ=Asia/Vladivostok LC_ALL=C SOURCE_DATE_EPOCH="$epoch" &&
        cmake --preset win64 -B "$dir/build" -DLENSCALC_QT="$qt" -DLENSCALC_WERROR=OFF &&
        cmake --build "$dir/build" && cd "$dir/build" && cpack) >"$dir/build.log" 2>&1; then
    tail -40 "$dir/build.log"
    echo "the second build failed"
    exit 1
fi
status=0
for package in "$name.zip" "$name.exe"; do
    if "$(dirname "$0")/../same_bytes.sh" "$build/$package" "$dir/build/$package"; then
        echo "$package: the same bytes from a second build in $copy"
    else
        status=1
    fi
done
exit "$status"
