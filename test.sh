#!/usr/bin/env bash
# Builds everything (installing what it needs) and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
. scripts/setup.sh

ensure_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
werror=OFF
[ -n "${LENSCALC_WERROR:-}" ] && werror=ON
build_in build -DLENSCALC_WERROR="$werror"
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
say "running the tests"
ctest --test-dir build --output-on-failure --parallel "$(nproc)"

# Once more with AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer:
# any report fails the test that made it (the tests carry their suppressions).
build_in build-sanitize -DLENSCALC_SANITIZE=ON -DLENSCALC_WERROR="$werror"
say "running the tests with sanitizers"
ctest --test-dir build-sanitize --output-on-failure --parallel "$(nproc)"

# The fuzz targets, built with clang's libFuzzer, each run for a short while.
CC=clang CXX=clang++ build_in build-fuzz -DLENSCALC_FUZZ=ON -DLENSCALC_WERROR="$werror"
say "fuzzing (about ${LENSCALC_FUZZ_SECONDS:-25} s per target)"
ctest --test-dir build-fuzz --output-on-failure --parallel "$(nproc)"

if command -v clang-format >/dev/null && command -v run-clang-tidy >/dev/null; then
    say "static checks"
    scripts/static_checks.sh
fi
say "all tests passed"
