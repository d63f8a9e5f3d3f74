#!/usr/bin/env bash
# Builds (installing what is missing) and runs both benchmarks:
#   bench/run.sh            start-up and memory against the baseline, then "фокус"+"зона"
#   RUNS=31 bench/run.sh    more start-ups for steadier medians
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/setup.sh
ensure_packages "${BUILD_PACKAGES[@]}" "${BENCH_PACKAGES[@]}"
build_preset default
# The figures go to the terminal and, with what they were measured on, to
# build/bench/results.txt (docs/benchmarks.md).
results="build/bench/results.txt"
{
    echo "$(date -u +%F), Debian $(. /etc/os-release && echo "$VERSION_ID"), Qt $(dpkg-query -W -f='${Version}' qt6-base-dev)"
    say "start-up benchmark (under Xvfb)"
    tests/with_display.sh /usr/bin/python3 bench/startup.py \
        build/app/lenscalc build/bench/lenscalc_baseline
    say "interaction benchmark"
    QT_QPA_PLATFORM=offscreen build/bench/bench_interaction -median 9 2>/dev/null | grep -E -A1 '^RESULT|RATIO|BUILD' | grep -v '^--'
} | tee "$results"
say "the figures are in $results"
