#!/usr/bin/env bash
# clang-format and clang-tidy on our own sources (never on moc output), from
# the compile commands of the normal build and, for the fuzz targets, of the
# fuzz build. Prints only what fails.
set -euo pipefail
cd "$(dirname "$0")/.."
sources=$(find calc platform selection windows app tests bench -name '*.cpp' -o -name '*.h' | sort)
clang-format --dry-run --Werror $sources
tidy() {
    local build=$1; shift
    local log
    log=$(mktemp)
    if ! run-clang-tidy -p "$build" -quiet "$@" >"$log" 2>&1; then
        grep -E 'error:|warning:' "$log" | sort -u
        rm -f "$log"
        return 1
    fi
    rm -f "$log"
}
tidy build $(grep -v -e '\.h$' -e '^tests/fuzz/' <<<"$sources")
if [ -f build-fuzz/compile_commands.json ]; then
    tidy build-fuzz $(grep '^tests/fuzz/.*\.cpp$' <<<"$sources")
fi
echo "clang-format and clang-tidy: clean"
