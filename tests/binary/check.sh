#!/usr/bin/env bash
# Checks a built program with readelf.
#   check.sh build FILE...   build-tree programs: a run path, if any, holds
#                            only absolute folders (an empty entry is the
#                            current directory, where anyone may drop a library)
#   check.sh installed FILE [unhardened]
#                            the installed program: no run path at all, no
#                            compiler's .comment, and hardened (PIE, full RELRO,
#                            stack protector; the package test's lintian looks
#                            for unfortified calls) unless the build was made
#                            without Debian's flags (the sanitizer build)
set -euo pipefail
mode=$1
shift
fail() { echo "$file: $*"; exit 1; }
run_paths() { readelf -d "$1" | sed -n 's/.*(\(RPATH\|RUNPATH\)).*\[\(.*\)\]$/\2/p'; }
if [ "$mode" = build ]; then
    for file in "$@"; do
        paths=$(run_paths "$file")
        while read -r path; do
            [ -z "$path" ] && continue
            IFS=: read -ra entries <<<"$path:"
            for entry in "${entries[@]}"; do
                [[ $entry == /* ]] || fail "run path entry '$entry' is not an absolute folder: [$path]"
            done
        done <<<"$paths"
        echo "$file: run path ${paths:-none}"
    done
    exit 0
fi
file=$1
paths=$(run_paths "$file")
[ -z "$paths" ] || fail "has a run path: [$paths]"
if readelf -SW "$file" | grep -q ' \.comment '; then fail "keeps the .comment section"; fi
if [ "${2:-}" = unhardened ]; then
    echo "$file: no run path"
    exit 0
fi
dynamic=$(readelf -d "$file")
grep -q '(FLAGS_1).*PIE' <<<"$dynamic" || fail "not a position-independent executable"
grep -q '(FLAGS).*BIND_NOW\|(FLAGS_1).*NOW' <<<"$dynamic" || fail "no immediate binding (-z now)"
readelf -lW "$file" | grep -q GNU_RELRO || fail "no RELRO segment"
symbols=$(readelf --dyn-syms -W "$file")
grep -q '__stack_chk_fail' <<<"$symbols" || fail "no stack protector"
echo "$file: no run path, hardened"
