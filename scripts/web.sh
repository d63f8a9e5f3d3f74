#!/usr/bin/env bash
# The program for the web, from this source: builds Qt for WebAssembly (once,
# from Debian's own qtbase source, into a cache outside the checkout), then the
# program and its tests in build-web/, makes the zip of the static site, and
# runs the tests under Node and in Chromium: all of them, or those that the
# arguments choose, as ctest's own (scripts/web.sh -R audit).
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/setup.sh
. scripts/qt_source.sh
. scripts/build_root.sh
# From here on Debian 13: this host, or the build root.
build_on_suite scripts/web.sh "$@"

ensure_packages "${WEB_PACKAGES[@]}"
# A Node from elsewhere brings its own npm; Debian's comes apart.
command -v npm >/dev/null || ensure_packages npm
# Emscripten's tools are Node programs that need Debian's node-acorn, which a
# Node from elsewhere does not look for.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

# Qt looks for Emscripten in an SDK folder: one that points at Debian's emcc.
cache=$(lenscalc_cache)
export EMSDK=$cache/emsdk
cmake -DEMSDK_STUB="$EMSDK" -P cmake/emsdk_stub.cmake

QT_HASH_EXTRA=$(dpkg-query -W -f='${Version}' emscripten)
build_qt_cached web WebAssembly /usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake \
    -DQT_QMAKE_TARGET_MKSPEC=wasm-emscripten

# The browser tests' driver, from the npm registry, once per lock file.
install_browser_driver() {
    [ ! -f "$npm_dir/.complete" ] || return 0
    say "installing puppeteer-core, axe-core and Lighthouse from the npm registry"
    rm -rf "$npm_dir"
    mkdir -p "$npm_dir"
    cp tests/web/package.json tests/web/package-lock.json "$npm_dir/"
    # No install scripts: puppeteer-core drives Debian's Chromium and fetches
    # no browser; Lighthouse runs in that Chromium and has none.
    # Where Lighthouse's trace engine asks for "latest", the lock names the
    # version it holds: Debian's npm cannot check a tag against a lock that
    # leaves out where each package came from, as this one does.
    (cd "$npm_dir" && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error)
    touch "$npm_dir/.complete"
}
npm_dir=$cache/npm-$(sha256sum tests/web/package-lock.json | cut -c1-12)
with_lock "$cache/npm.lock" "installs the browser tests' driver" install_browser_driver

configure_with_qt web -DLENSCALC_PUPPETEER="$npm_dir/node_modules/puppeteer-core"
say "building in build-web"
cmake --build build-web
# Its checksum beside it, in sha256sum's form, as for the Windows packages.
zip=$(build_fact build-web LENSCALC_PACKAGE_NAME).zip
(cd build-web && sha256sum "$zip" >"$zip.sha256")

say "running the tests under Node and in Chromium"
ctest --test-dir build-web --output-on-failure "$@"
say "web build, its zip and tests: all done (screenshots in build-web/screenshots/)"
ls -l build-web/"$zip"*
