#!/usr/bin/env bash
# The web site's zip is the same bytes when built again from a copy of the
# source in another folder, checked out and built at another time, in
# another time zone; where it differs, diffoscope says how (when installed).
#   reproducible.sh SOURCE-DIR BUILD-DIR ZIP-NAME QT-PREFIX
#   (BUILD-DIR: build-web, already built against the Qt in QT-PREFIX)
set -euo pipefail
source=$1 build=$2 name=$3 qt=$4
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
copy=$("$(dirname "$0")/../copy_elsewhere.sh" "$source" "$dir")
if ! (cd "$copy" && TZ=Asia/Vladivostok LC_ALL=C cmake --preset web -B "$dir/build" \
        -DLENSCALC_QT="$qt" -DLENSCALC_WERROR=OFF &&
        TZ=Asia/Vladivostok LC_ALL=C cmake --build "$dir/build" --target lenscalc_site) \
        >"$dir/build.log" 2>&1; then
    tail -40 "$dir/build.log"
    echo "the second build failed"
    exit 1
fi
first=$build/$name.zip second=$dir/build/$name.zip
"$(dirname "$0")/../same_bytes.sh" "$first" "$second"
echo "$name.zip: the same bytes from a second build in $copy"
