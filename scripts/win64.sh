#!/usr/bin/env bash
# The program for 64-bit Windows, from this source: cross-builds Qt (once, from
# Debian's own qtbase source, into a cache outside the checkout), then the
# program and its tests in build-win64/, makes the zip and the installer, and
# runs the tests under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/setup.sh
. scripts/qt_source.sh
. scripts/build_root.sh
# From here on Debian 13: this host, or the build root.
build_on_suite scripts/win64.sh "$@"

ensure_packages "${WIN64_PACKAGES[@]}"

make_locales "${WINE_LOCALES[@]}"

build_qt_cached win64 Windows cmake/win64-toolchain.cmake
configure_with_qt win64
say "building in build-win64"
cmake --build build-win64

say "packaging: the zip, the installer and their checksums"
(cd build-win64 && cpack >/dev/null)

say "running the tests under Wine"
build-win64/wine-run.sh wineboot --init
ctest --test-dir build-win64 --output-on-failure
say "Windows build, packages and tests: all done"
ls -l build-win64/"$(build_fact build-win64 LENSCALC_PACKAGE_NAME)".*
