# shellcheck shell=bash
# Shared by run.sh, test.sh, bench/run.sh, scripts/win64.sh and scripts/web.sh:
# install what is missing, configure, build. Sourced, not run.

say() { printf '==> %s\n' "$*"; }

# How many cores the builds and the tests use: all of them unless
# CMAKE_BUILD_PARALLEL_LEVEL and CTEST_PARALLEL_LEVEL say otherwise; cmake
# --build and ctest read these themselves.
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
export CTEST_PARALLEL_LEVEL=${CTEST_PARALLEL_LEVEL:-$(nproc)}

# The temporary files of this shell go when it ends, also on Ctrl-C (bash
# runs the EXIT trap when a signal ends it).
LENSCALC_TEMP_FILES=()
trap 'rm -rf "${LENSCALC_TEMP_FILES[@]}"' EXIT
# new_temp_file NAME: a new temporary file, its path in the variable NAME.
new_temp_file() {
    local -n file=$1
    file=$(mktemp)
    LENSCALC_TEMP_FILES+=("$file")
}

# as_root FOR COMMAND...: COMMAND as root, through sudo when not root; where
# there is neither, says what FOR needs and fails.
as_root() {
    local for=$1
    shift
    if [ "$(id -u)" -eq 0 ]; then
        "$@"
    elif command -v sudo >/dev/null; then
        sudo "$@"
    else
        say "$for needs root or sudo: run it as root, or install sudo"
        exit 1
    fi
}

# The folder of the scripts' caches, outside the checkout (scripts/cache_dir.sh
# says where), made where it is missing.
lenscalc_cache() {
    local cache
    cache=$(scripts/cache_dir.sh)
    mkdir -p "$cache"
    printf '%s\n' "$cache"
}

# with_lock FILE WHAT COMMAND...: COMMAND while this run holds the lock FILE,
# which one run at a time holds; a run that finds it taken says it waits for
# another that WHAT, and waits. The lock goes when COMMAND returns (or the
# script ends).
with_lock() {
    local file=$1 what=$2 fd status
    shift 2
    exec {fd}>"$file"
    if ! flock -n "$fd"; then
        say "waiting for another run that $what ($file)"
        flock "$fd"
    fi
    # (Not "|| status=$?", which would turn errexit off inside COMMAND.)
    "$@"
    status=$?
    exec {fd}>&-
    return "$status"
}

# build_fact DIR NAME: what the build in DIR says of itself (its package's
# name, say), from the build-facts.txt that CMake writes there.
build_fact() {
    local facts=$1/build-facts.txt
    [ -f "$facts" ] || { say "$facts is missing: configure $1 first"; exit 1; }
    sed -n "s/^$2=//p" "$facts"
}

# How long an apt step waits for another package manager to finish: on a fresh
# machine an unattended upgrade may hold apt's locks for many minutes.
APT_LOCK_WAIT=1800

# One apt-get command, shown as one line; its own output (thousands of lines
# of dpkg's progress on a fresh machine) only when it fails. While another
# package manager holds one of its locks (dpkg's, the lists', the
# downloads'), apt gives up at once, saying "Could not get lock FILE. It is
# held by process PID (NAME)" in apt 2.6 and 3.0 alike; the command is tried
# again here, and the user told once what it waits for. apt could wait for
# dpkg's lock itself (DPkg::Lock::Timeout), but apt 3.0 says nothing while it
# waits unless it writes to a terminal. apt speaks English here, whatever the
# user's language, so that these are the words it says. With --as-root first,
# through sudo when not root.
apt_step() {
    local run=()
    if [ "$1" = --as-root ]; then
        shift
        run=(as_root "apt-get ${*:2}")
        "${run[@]}" true # here, where its words are seen, not in apt's log
    fi
    local what=$1; shift
    say "$what"
    local log start=$SECONDS told="" status
    new_temp_file log
    while :; do
        status=0
        "${run[@]}" env DEBIAN_FRONTEND=noninteractive LC_ALL=C.UTF-8 LANGUAGE= \
            apt-get -q -o DPkg::Lock::Timeout=0 "$@" >"$log" 2>&1 </dev/null || status=$?
        [ "$status" -eq 0 ] && return 0
        if grep -q '^E: Could not get lock' "$log" && [ $((SECONDS - start)) -lt "$APT_LOCK_WAIT" ]; then
            [ -n "$told" ] || apt_waiting "$log"
            told=1
            sleep 2
            continue
        fi
        cat "$log" >&2
        say "failed (apt-get exit status $status): $what"
        exit 1
    done
}

# Tells, once, which process holds the lock that apt waits for.
apt_waiting() {
    local who
    who=$(grep -o -m1 'held by process [0-9]* ([^)]*)' "$1" || true)
    say "waiting for another package manager to finish (${who:-its lock is taken}), up to $((APT_LOCK_WAIT / 60)) min"
}

# Installs the Debian packages that are not installed yet: apt-get update
# once, then apt-get install.
ensure_packages() {
    local missing=() pkg
    for pkg in "$@"; do
        [[ " ${missing[*]} " == *" $pkg "* ]] && continue # named twice
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$pkg")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    if [ -z "${LENSCALC_APT_UPDATED:-}" ]; then
        apt_step --as-root "updating the package lists" update
        export LENSCALC_APT_UPDATED=1
    fi
    apt_step --as-root "installing Debian packages: ${missing[*]}" install -y --no-install-recommends "${missing[@]}"
}

# The Debian packages each script needs, here alone.
# shellcheck disable=SC2034 # used by the scripts that source this one
{
# What every build runs on this machine, for whichever platform: Qt's tools
# (moc, rcc; lrelease of qt6-l10n-tools compiles the Russian texts for Qt),
# the icons rendered from SVG (rsvg-convert), the embedded font from
# fonts-dejavu-extra, and dpkg's tools (the hardening flags from
# dpkg-buildflags, the installed Qt's version from dpkg-query).
HOST_PACKAGES=(cmake qt6-base-dev qt6-l10n-tools fonts-dejavu-extra librsvg2-bin dpkg-dev)
# Building and running the program on Linux (with BUILD_TESTING=OFF, this
# alone builds and installs it).
BUILD_PACKAGES=("${HOST_PACKAGES[@]}" make g++)

# What the tests need besides: a virtual X display for real windows, with a
# window manager (openbox) and xprop to ask it about them, and the
# accessibility bus with a client to look at the program as a screen reader,
# the validators of the installed desktop files and the SVG loader with which
# the catalog's composer reads the icon (on Debian 13 nothing else brings
# librsvg2-common along), dpkg-shlibdeps and file for the package, the
# locales' sources for apt in Russian, clang with its libFuzzer runtime, and
# the static checks; a headless Wayland compositor (sway) with Qt's Wayland
# platform, a virtual keyboard (wtype) and pictures (grim) for the program on
# a Wayland desktop; diffoscope to say how two builds of the package differ.
TEST_PACKAGES=(xvfb xauth openbox x11-utils dbus-daemon at-spi2-core python3 python3-pyatspi python3-gi
               desktop-file-utils appstream appstream-compose appstream-util librsvg2-common lintian
               dpkg-dev file locales man-db clang libclang-rt-dev
               clang-tidy clang-format shellcheck pyflakes3
               sway wtype grim qt6-wayland diffoscope-minimal)
# The benchmarks: the start-up benchmark waits for the first painted window
# in Xvfb through python3-xlib.
BENCH_PACKAGES=(xvfb xauth python3 python3-xlib)
# The Windows build: Ninja for Qt, MinGW-w64 with posix threads, Qt's source
# (xz-utils) and its notices (python3), the icon packed by icotool, NSIS for
# the installer; for its tests,
# Wine in a virtual display with the locales it takes the Windows ones from,
# unzip, the screen's pictures (x11-apps, netpbm, which also draws the
# installer's own pictures), xdotool to walk the installer and lnkinfo to
# read its shortcuts; clang-tidy checks the C++ as this build compiles it.
WIN64_PACKAGES=("${HOST_PACKAGES[@]}" ninja-build g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix
                xz-utils python3 icoutils nsis wine wine64 unzip locales
                xvfb xauth x11-utils x11-apps netpbm xdotool xclip liblnk-utils clang-tidy)
# The web build: Emscripten with Node, fast_float for the number conversions,
# Qt's host tools for a wasm Qt; for its tests, Chromium with its setuid
# sandbox, for a user whose system gives it no user namespaces (a container,
# say); without either it will not start. fonttools cuts the program's font
# down to the letters a page shows, brotli compresses the site's files for the
# servers that send them so; eslint checks the page's scripts, clang-tidy the
# C++ as this build compiles it.
WEB_PACKAGES=("${HOST_PACKAGES[@]}" ninja-build emscripten libfast-float-dev nodejs qt6-base-dev-tools
              xz-utils python3 chromium chromium-sandbox fonttools brotli eslint clang-tidy)
# The Debian 13 build root in which both are built on other releases
# (scripts/build_root.sh): both lists, npm for the browser tests' driver and
# the certificates it reaches the registry with, flock's util-linux.
BUILD_ROOT_PACKAGES=("${WIN64_PACKAGES[@]}" "${WEB_PACKAGES[@]}" npm ca-certificates util-linux)
# The Unix locales that Wine takes the Windows ones from: without them a
# "Russian" run silently shows a period.
WINE_LOCALES=(ru_RU en_US)
}

# make_locales LOCALE...: each LOCALE.UTF-8 that the system lacks, made from
# the locales' sources, as root; also run by itself, inside the build root
# (scripts/build_root.sh).
make_locales() {
    local locale
    for locale in "$@"; do
        if ! locale -a 2>/dev/null | grep -qix "$locale.utf-\?8"; then
            say "making the locale $locale.UTF-8"
            as_root "making the locale $locale.UTF-8" \
                localedef -i "$locale" -c -f UTF-8 -A /usr/share/locale/locale.alias "$locale.UTF-8"
        fi
    done
}

# configure_with_qt PLATFORM [CMAKE-ARG...]: configures build-PLATFORM with
# its preset in CMakePresets.json, against the Qt in QT_PREFIX (LENSCALC_QT
# names it to the build). A folder made with another Qt keeps that Qt's paths
# in its cache: it starts anew. The Qt used last is also linked as
# qt-PLATFORM in the cache, where the preset alone (an IDE's) looks for it.
configure_with_qt() {
    local platform=$1 dir=build-$1
    shift
    ln -sfn "$(basename "$QT_PREFIX")" "$(dirname "$QT_PREFIX")/qt-$platform"
    if [ -d "$dir" ] && [ "$(cat "$dir/qt-prefix" 2>/dev/null)" != "$QT_PREFIX" ]; then
        say "$dir was made with another Qt: building it anew"
        rm -rf "$dir"
    fi
    say "configuring $dir"
    cmake --preset "$platform" -DLENSCALC_QT="$QT_PREFIX" "$@" >/dev/null
    echo "$QT_PREFIX" >"$dir/qt-prefix"
}

# Configures one of the configurations in CMakePresets.json (default,
# sanitize, fuzz), each in its own folder (build/, build-sanitize/,
# build-fuzz/), and builds it with the build preset of the same name or the
# one given second (program: the program alone). Configuring again is quick
# and picks up LENSCALC_WERROR; the build is incremental.
build_preset() {
    local configure=$1 build=${2:-$1}
    say "configuring ($configure)"
    cmake --preset "$configure" >/dev/null
    say "building ($build)"
    cmake --build --preset "$build"
}
