#!/bin/sh
# The folder of the scripts' caches, outside the checkout (Qt's builds, the
# build root, the browser tests' driver): LENSCALC_CACHE, else lenscalc in
# the user's cache folder. The scripts and the build (CMakeLists.txt,
# cmake/web-toolchain.cmake) all ask here.
printf '%s\n' "${LENSCALC_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/lenscalc}"
