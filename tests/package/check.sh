#!/usr/bin/env bash
# Builds the Debian package from a build folder and checks what it holds and
# that its dependencies were read off the binary.
set -euo pipefail
build=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
(cd "$build" && cpack -G DEB -B "$out" >/dev/null)
deb=$(ls "$out"/lenscalc_*.deb)
contents=$(dpkg-deb -c "$deb")
for f in ./usr/bin/lenscalc ./usr/share/applications/ru.lenscalc.LensCalc.desktop \
         ./usr/share/icons/hicolor/64x64/apps/ru.lenscalc.LensCalc.png; do
    grep -q " $f\$" <<<"$contents" || { echo "missing from the package: $f"; exit 1; }
done
depends=$(dpkg-deb -f "$deb" Depends)
grep -q 'libqt6widgets6' <<<"$depends" || { echo "no Qt dependency: $depends"; exit 1; }
echo "$(basename "$deb"): $depends"
