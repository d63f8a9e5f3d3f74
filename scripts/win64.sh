#!/usr/bin/env bash
# The program for 64-bit Windows, from this source: cross-builds Qt (once, from
# Debian's own qtbase source, into a cache outside the checkout), then the
# program and its tests in build-win64/, makes the zip and the installer, and
# runs the tests under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/setup.sh
. scripts/qt_source.sh

WIN64_PACKAGES=(cmake make ninja-build g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix
                qt6-base-dev qt6-l10n-tools fonts-dejavu-extra librsvg2-bin icoutils
                dpkg-dev xz-utils python3 wine wine64 nsis unzip locales
                xvfb xauth x11-utils x11-apps netpbm xdotool xclip liblnk-utils)
ensure_packages "${WIN64_PACKAGES[@]}"

root=$PWD
jobs=$(nproc)

# Wine takes the Windows locale from the Unix one: both must exist, or a
# "Russian" run silently shows a period.
for locale in ru_RU en_US; do
    if ! locale -a 2>/dev/null | grep -qix "$locale.utf-\?8"; then
        say "making the locale $locale.UTF-8"
        as_root=()
        [ "$(id -u)" -ne 0 ] && as_root=(sudo)
        "${as_root[@]}" localedef -i "$locale" -c -f UTF-8 -A /usr/share/locale/locale.alias "$locale.UTF-8"
    fi
done

# --- Qt for Windows, built once per version and set of options --------------
qt_version=$(dpkg-query -W -f='${Version}' qt6-base-dev)
qt_upstream=${qt_version%%+*}
options=$(grep -v '^#' packaging/win64/qt-options.txt | grep .)
hash=$( { echo "$qt_version"; echo "$options"; cat packaging/win64/toolchain.cmake; } |
        sha256sum | cut -c1-12)
cache_root=${LENSCALC_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/lenscalc}
qt=$cache_root/qt-$qt_upstream-win64-$hash
mkdir -p "$cache_root"

build_qt() {
    local work=$cache_root/work-$hash
    rm -rf "$work" "$qt"
    mkdir -p "$qt"
    fetch_qt_source "$work" "$qt_version"

    # Qt remembers the toolchain file it was built with: it lives beside it.
    cp packaging/win64/toolchain.cmake "$qt/toolchain.cmake"
    # shellcheck disable=SC2086 # one option a word
    build_qt_for Windows "$work" "$qt" "$jobs" -DCMAKE_TOOLCHAIN_FILE="$qt/toolchain.cmake" $options
    python3 packaging/win64/qt_notices.py "$work/src" "$qt/notices"
    qt_source_notice "$qt_version" Windows >"$qt/notices/Qt-source.txt"
    rm -rf "$work"
    touch "$qt/.complete"
}

exec 9>"$cache_root/lock"
flock 9
if [ -f "$qt/.complete" ]; then
    say "Qt for Windows from the cache: $qt"
else
    build_qt
fi
flock -u 9

# --- The program, its tests and the packages ---------------------------------
say "configuring build-win64"
cmake -S . -B build-win64 -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$root/packaging/win64/toolchain.cmake" \
    -DCMAKE_FIND_ROOT_PATH="$qt" -DCMAKE_PREFIX_PATH="$qt" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DLENSCALC_WERROR="${LENSCALC_WERROR:-OFF}" >/dev/null
say "building in build-win64"
cmake --build build-win64 --parallel "$jobs"

say "packaging: the zip, the installer and their checksums"
(cd build-win64 && cpack >/dev/null)

say "running the tests under Wine"
build-win64/wine-run.sh wineboot --init
ctest --test-dir build-win64 --output-on-failure --parallel "$jobs"
say "Windows build, packages and tests: all done"
ls -l build-win64/lenscalc-*-win64.*
