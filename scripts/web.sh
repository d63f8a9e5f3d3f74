#!/usr/bin/env bash
# The program for the web, from this source: builds Qt for WebAssembly (once,
# from Debian's own qtbase source, into a cache outside the checkout), then the
# program and its tests in build-web/, makes the zip of the static site, and
# runs the tests under Node and in Chromium.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/setup.sh
. scripts/qt_source.sh

# chromium-sandbox: Chromium's setuid sandbox, for a user whose system gives
# it no user namespaces (a container, say); without either it will not start.
# fonttools cuts the program's font down to what a page shows, brotli
# compresses the site's files for the servers that send them so.
WEB_PACKAGES=(cmake ninja-build emscripten libfast-float-dev nodejs
              qt6-base-dev qt6-base-dev-tools qt6-l10n-tools fonts-dejavu-extra librsvg2-bin icoutils
              dpkg-dev xz-utils python3 chromium chromium-sandbox fonttools brotli)
ensure_packages "${WEB_PACKAGES[@]}"
# A Node from elsewhere brings its own npm; Debian's comes apart.
command -v npm >/dev/null || ensure_packages npm
# Emscripten's tools are Node programs that need Debian's node-acorn, which a
# Node from elsewhere does not look for.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

jobs=${LENSCALC_JOBS:-$(nproc)}
toolchain=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake

# --- Qt for WebAssembly, built once per version and set of options ----------
qt_version=$(dpkg-query -W -f='${Version}' qt6-base-dev)
em_version=$(dpkg-query -W -f='${Version}' emscripten)
qt_upstream=${qt_version%%+*}
options=$(grep -v '^#' packaging/web/qt-options.txt | grep .)
hash=$( { echo "$qt_version"; echo "$em_version"; echo "$options"; cat packaging/win64/qt_notices.py; } |
        sha256sum | cut -c1-12)
cache_root=${LENSCALC_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/lenscalc}
qt=$cache_root/qt-$qt_upstream-web-$hash
mkdir -p "$cache_root"

# Qt's configure looks for Emscripten in an SDK folder: one that points at
# Debian's emcc does.
emsdk=$cache_root/emsdk
mkdir -p "$emsdk/upstream/emscripten"
echo "EMSCRIPTEN_ROOT = '/upstream/emscripten'" >"$emsdk/.emscripten"
for tool in emcc em++ emar emranlib; do
    ln -sfn "/usr/bin/$tool" "$emsdk/upstream/emscripten/$tool"
done
export EMSDK=$emsdk

build_qt() {
    local work=$cache_root/work-web-$hash
    rm -rf "$work" "$qt"
    mkdir -p "$qt"
    fetch_qt_source "$work" "$qt_version"
    # shellcheck disable=SC2086 # one option a word
    build_qt_for WebAssembly "$work" "$qt" "$jobs" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DQT_QMAKE_TARGET_MKSPEC=wasm-emscripten $options
    python3 packaging/win64/qt_notices.py "$work/src" "$qt/notices" web
    qt_source_notice "$qt_version" WebAssembly >"$qt/notices/Qt-source.txt"
    rm -rf "$work"
    touch "$qt/.complete"
}

# Its own lock: the Windows build may hold the other one for a long while.
exec 9>"$cache_root/web.lock"
flock 9
if [ -f "$qt/.complete" ]; then
    say "Qt for WebAssembly from the cache: $qt"
else
    build_qt
fi

# --- The browser tests' driver, from the npm registry, once per lock file ---
npm_hash=$(sha256sum tests/web/package-lock.json | cut -c1-12)
npm_dir=$cache_root/npm-$npm_hash
if [ ! -f "$npm_dir/.complete" ]; then
    say "installing puppeteer-core from the npm registry"
    rm -rf "$npm_dir"
    mkdir -p "$npm_dir"
    cp tests/web/package.json tests/web/package-lock.json "$npm_dir/"
    # No install scripts: puppeteer-core drives Debian's Chromium and fetches no browser.
    (cd "$npm_dir" && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error)
    touch "$npm_dir/.complete"
fi
flock -u 9

# --- The program, its site and its tests --------------------------------------
werror=OFF
[ -n "${LENSCALC_WERROR:-}" ] && werror=ON
# A build made with another Qt keeps some of that Qt's paths in its cache:
# it starts anew.
if [ -d build-web ] && [ "$(cat build-web/qt-prefix 2>/dev/null)" != "$qt" ]; then
    say "build-web was made with another Qt: building it anew"
    rm -rf build-web
fi
mkdir -p build-web
echo "$qt" >build-web/qt-prefix
say "configuring build-web"
"$qt/bin/qt-cmake" -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel \
    -DQT_CHAINLOAD_TOOLCHAIN_FILE="$toolchain" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DLENSCALC_PUPPETEER="$npm_dir/node_modules/puppeteer-core" \
    -DLENSCALC_WERROR="$werror" >/dev/null
say "building in build-web"
cmake --build build-web --parallel "$jobs"
# Its checksum beside it, in sha256sum's form, as for the Windows packages.
(cd build-web && for zip in lenscalc-*-web.zip; do sha256sum "$zip" >"$zip.sha256"; done)

say "running the tests under Node and in Chromium"
ctest --test-dir build-web --output-on-failure --parallel "$jobs"
say "web build, its zip and tests: all done (screenshots in build-web/screenshots/)"
ls -l build-web/lenscalc-*-web.zip*
