#!/usr/bin/env bash
# Builds everything (installing what it needs) and runs every test, in the
# three configurations of CMakePresets.json. LENSCALC_WERROR=1 makes warnings
# errors; CMAKE_BUILD_PARALLEL_LEVEL and CTEST_PARALLEL_LEVEL limit the cores.
set -euo pipefail
cd "$(dirname "$0")"
. scripts/setup.sh

ensure_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"

build_preset default
say "running the tests"
ctest --preset default

# Once more with AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer:
# any report fails the test that made it (the tests carry their suppressions).
build_preset sanitize
say "running the tests with sanitizers"
ctest --preset sanitize

# The fuzz targets, built with clang's libFuzzer, each run for a short while.
build_preset fuzz
seconds=$(build_fact build-fuzz LENSCALC_FUZZ_SECONDS)
say "fuzzing ($seconds s per target)"
ctest --preset fuzz

say "static checks"
scripts/static_checks.sh
say "all tests passed"
