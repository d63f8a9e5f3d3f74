#!/usr/bin/env bash
# Whether two builds made the same bytes of a file; where they did not,
# diffoscope says how (when installed).
#   same_bytes.sh FIRST SECOND        (status 1 where they differ)
set -euo pipefail
first=$1 second=$2
if cmp -s "$first" "$second"; then
    exit 0
fi
echo "$(basename "$first"): the two builds differ:"
if command -v diffoscope >/dev/null; then
    diffoscope --text - "$first" "$second" | head -200 || true
else
    cmp "$first" "$second" || true
    # The members of two zips, with their times and checksums, at least.
    if [[ $first == *.zip ]] && command -v unzip >/dev/null; then
        diff <(unzip -lv "$first" | sed 1d) <(unzip -lv "$second" | sed 1d) | head -40 || true
    fi
    echo "(apt-get install diffoscope-minimal shows how)"
fi
exit 1
