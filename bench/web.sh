#!/usr/bin/env bash
# The web build's start-up and download against the least Qt Widgets program
# built the same way, in Chromium (after scripts/web.sh):
#   bench/web.sh            7 first visits of each, alternating
#   RUNS=15 bench/web.sh    more, for steadier medians
#   PHONE=1 bench/web.sh    over a phone's network, the site's .br files sent
#   bench/web.sh OTHER_SITE...  other sites too (an earlier build's), in the same turns
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/setup.sh
. scripts/qt_source.sh
. scripts/build_root.sh
# Where scripts/web.sh built and tested it: this host, or the build root.
build_on_suite bench/web.sh "$@"
[ -f build-web/site/index.html ] || { say "no build-web/site: run scripts/web.sh first"; exit 1; }
puppeteer=$(build_fact build-web LENSCALC_PUPPETEER)
# The figures go to the terminal and, with what they were measured on, to
# build-web/bench/results.txt (docs/benchmarks.md).
results="build-web/bench/results.txt"
{
    echo "$(date -u +%F), Debian $(. /etc/os-release && echo "$VERSION_ID"), Qt $(dpkg-query -W -f='${Version}' qt6-base-dev), $(chromium --version 2>/dev/null)"
    say "start-up in Chromium, against the baseline"
    LENSCALC_PUPPETEER=$puppeteer node bench/web_startup.cjs build-web/site build-web/bench/site-baseline "$@"
} | tee "$results"
say "the figures are in $results"
