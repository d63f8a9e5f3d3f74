#!/usr/bin/env bash
# The static checks: shellcheck on our shell scripts, pyflakes on our Python
# scripts; clang-format and clang-tidy on our own
# sources (never on moc output), from the compile commands of the normal build
# and, for the fuzz targets, of the fuzz build (the Windows and web builds'
# are their test clang_tidy's, scripts/cross_tidy.py). Prints only what
# fails, and fails when one of the tools is missing.
set -euo pipefail
cd "$(dirname "$0")/.."
missing=()
for tool in clang-format:clang-format run-clang-tidy:clang-tidy shellcheck:shellcheck pyflakes3:pyflakes3; do
    command -v "${tool%%:*}" >/dev/null || missing+=("${tool#*:}")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "the static checks need the Debian packages: ${missing[*]} (apt-get install ${missing[*]})" >&2
    exit 1
fi

# Every shell script of ours: the *.sh files, the templates of scripts, and
# whatever else starts with a shell's #! line; not the build folders.
mapfile -t scripts < <(find . \( -name .git -o -path './build*' \) -prune -o -type f -print | sed 's|^\./||' |
    while IFS= read -r file; do
        case $file in
            *.sh | *.sh.in) echo "$file" ;;
            *) head -n1 "$file" | grep -qaE '^#!.*\b(ba)?sh\b' && echo "$file" ;;
        esac
    done | sort)
shellcheck --external-sources --source-path=SCRIPTDIR "${scripts[@]}"
mapfile -t python < <(find . \( -name .git -o -path './build*' \) -prune -o -type f -name '*.py' -print | sort)
pyflakes3 "${python[@]}"

mapfile -t sources < <(find calc platform selection windows app tests bench -name '*.cpp' -o -name '*.h' | sort)
clang-format --dry-run --Werror "${sources[@]}"
# clang-tidy's output, removed however the script ends (Ctrl-C too).
log=$(mktemp)
trap 'rm -f "$log"' EXIT
tidy() {
    local build=$1; shift
    if ! run-clang-tidy -p "$build" -quiet "$@" >"$log" 2>&1; then
        # What clang-tidy found; when it failed without a finding, its own words.
        grep -E 'error:|warning:' "$log" | sort -u || tail -n 40 "$log"
        echo "clang-tidy failed on the sources of $build" >&2
        return 1
    fi
}
mapfile -t units < <(printf '%s\n' "${sources[@]}" | grep -v -e '\.h$' -e '^tests/fuzz/')
tidy build "${units[@]}"
if [ -f build-fuzz/compile_commands.json ]; then
    mapfile -t units < <(printf '%s\n' "${sources[@]}" | grep '^tests/fuzz/.*\.cpp$')
    tidy build-fuzz "${units[@]}"
fi

echo "shellcheck, pyflakes, clang-format and clang-tidy: clean"
