# shellcheck shell=bash
# What ships for Windows and the web is built from Debian 13's Qt with Debian
# 13's toolchain on every host: on Debian 13 directly, elsewhere inside a
# Debian 13 build root that is made here once, with Debian's mmdebstrap, in
# the cache folder. Sourced by scripts/win64.sh and scripts/web.sh after
# setup.sh and qt_source.sh; not run.

# The Debian release that the Windows and web builds come from.
BUILD_ROOT_SUITE=trixie
BUILD_ROOT_RELEASE=13

# on_build_suite: true where this shell already runs on that release (the
# host itself, or inside the build root).
on_build_suite() {
    [ "$(. /etc/os-release && echo "${VERSION_ID:-}")" = "$BUILD_ROOT_RELEASE" ]
}

# The archive this machine's apt uses (a deb822 .sources file or sources.list):
# the build root fetches from the same one.
build_root_mirror() {
    local mirror
    mirror=$(awk '/^URIs:/ {print $2; exit}' /etc/apt/sources.list.d/*.sources 2>/dev/null || true)
    [ -n "$mirror" ] || mirror=$(awk '$1 == "deb" && $2 ~ /debian\/?$/ {print $2; exit}' /etc/apt/sources.list 2>/dev/null || true)
    printf '%s\n' "${mirror:-http://deb.debian.org/debian}"
}

# What needs root here, for as_root's message where there is neither root
# nor sudo.
build_root_as_root() {
    as_root "Building for Windows and the web on Debian $(. /etc/os-release && echo "${VERSION_ID:-?}") (in a Debian $BUILD_ROOT_RELEASE build root, which only root can make and enter; on Debian $BUILD_ROOT_RELEASE it needs neither)" "$@"
}

# The build root's package list, one to a line, in an order no locale changes.
build_root_packages() {
    printf '%s\n' "${BUILD_ROOT_PACKAGES[@]}" | LC_ALL=C sort -u
}

# ensure_build_root: sets BUILD_ROOT to a complete Debian 13 system holding
# BUILD_ROOT_PACKAGES, made once into the cache and named by a hash of the
# release, the archive and the package list, so that a change of the list
# makes a new one (and removes the old, once no run is in it). Made under a
# lock: one at a time. The run holds a shared lock on the root it uses
# (ROOT.in-use) until it ends.
ensure_build_root() {
    local cache mirror hash packages in_use
    cache=$(lenscalc_cache)
    mirror=$(build_root_mirror)
    packages=$(build_root_packages)
    hash=$( { echo "$BUILD_ROOT_SUITE $mirror"; echo "$packages"; } | sha256sum | cut -c1-12)
    BUILD_ROOT=$cache/root-$BUILD_ROOT_SUITE-$hash
    exec 8>"$cache/root.lock"
    if ! flock -n 8; then
        say "waiting for another run that makes the build root ($cache/root.lock)"
        flock 8
    fi
    exec {in_use}>"$BUILD_ROOT.in-use"
    flock -s "$in_use"
    if [ -f "$BUILD_ROOT/.complete" ]; then
        flock -u 8
        return 0
    fi
    ensure_packages mmdebstrap
    say "making the Debian $BUILD_ROOT_RELEASE build root once (the first time only: several minutes): $BUILD_ROOT"
    local log start=$SECONDS
    new_temp_file log
    build_root_as_root rm -rf "$BUILD_ROOT"
    # The locales Wine takes the Windows ones from, made in the root by
    # scripts/win64.sh's own step (where the user inside could not); apt's
    # package lists are kept, since Qt's source is fetched from the suites
    # they name.
    local locales
    new_temp_file locales
    { declare -f say as_root make_locales; echo "make_locales ${WINE_LOCALES[*]}"; } >"$locales"
    # shellcheck disable=SC2016 # expanded by mmdebstrap's hook
    if ! build_root_as_root mmdebstrap --variant=apt --mode=root --format=directory \
        --include="$(echo "$packages" | paste -sd,)" \
        --customize-hook='chroot "$1" /bin/bash <'"'$locales'" \
        --skip=cleanup/apt/lists \
        "$BUILD_ROOT_SUITE" "$BUILD_ROOT" "deb $mirror $BUILD_ROOT_SUITE main" >"$log" 2>&1; then
        tail -n 40 "$log" >&2
        build_root_as_root rm -rf "$BUILD_ROOT"
        say "could not make the Debian $BUILD_ROOT_RELEASE build root (mmdebstrap failed)"
        exit 1
    fi
    build_root_as_root touch "$BUILD_ROOT/.complete"
    say "build root made in $((SECONDS - start)) s ($(build_root_as_root du -sh "$BUILD_ROOT" | cut -f1))"
    # Roots of an earlier package list are not used again, once no run is in
    # them (a run of another checkout may still be).
    local old busy
    for old in "$cache"/root-"$BUILD_ROOT_SUITE"-*; do
        if [ "$old" = "$BUILD_ROOT" ] || [ ! -d "$old" ]; then continue; fi
        exec {busy}>"$old.in-use"
        if flock -n -x "$busy"; then
            say "removing the old build root $old"
            build_root_as_root rm -rf "$old"
            rm -f "$old.in-use"
        else
            say "keeping the old build root $old: another run is using it"
        fi
        exec {busy}>&-
    done
    flock -u 8
}

# in_build_root SCRIPT [ARG...]: runs SCRIPT of this checkout inside the build
# root, as the user who runs this, and returns its status. The root sees the
# checkout and the cache at the same paths as here, the host's devices and X
# sockets, and npm's settings (scripts/enter_build_root.sh). Every mount is
# made in a mount namespace of its own, so that nothing stays mounted once the
# run ends, however it ends.
in_build_root() {
    local cache top uid gid home pass=() name
    cache=$(lenscalc_cache)
    # What of this shell's settings the run inside needs (RUNS, PHONE: bench/web.sh's).
    for name in LENSCALC_WERROR CI NODE_EXTRA_CA_CERTS RUNS PHONE; do
        [ -z "${!name:-}" ] || pass+=("$name=${!name}")
    done
    top=$(pwd -P)
    uid=$(id -u) gid=$(id -g) home=${HOME:-/root}
    say "running $1 in the Debian $BUILD_ROOT_RELEASE build root ($BUILD_ROOT)"
    # Private mounts need a "/" that is a mount of its own, which a chroot's is not.
    local propagation=private
    build_root_as_root unshare --mount --propagation private true 2>/dev/null ||
        propagation=unchanged
    # shellcheck disable=SC2016 # the innermost shell's own
    build_root_as_root env ROOT="$BUILD_ROOT" TOP="$top" CACHE="$cache" U="$uid" G="$gid" H="$home" \
        USER_NAME="$(id -un)" NODE_CA="${NODE_EXTRA_CA_CERTS:-}" \
        unshare --mount --propagation "$propagation" -- "$top/scripts/enter_build_root.sh" \
        /usr/bin/env -i HOME="$home" USER="$(id -un)" LANG=C.UTF-8 TERM="${TERM:-dumb}" \
        PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
        LENSCALC_CACHE="$cache" LENSCALC_APT_UPDATED=1 \
        CMAKE_BUILD_PARALLEL_LEVEL="$CMAKE_BUILD_PARALLEL_LEVEL" CTEST_PARALLEL_LEVEL="$CTEST_PARALLEL_LEVEL" \
        "${pass[@]}" \
        /bin/bash -c 'cd "$0" && exec "$@"' "$top" "$@"
}

# build_on_suite SCRIPT [ARG...]: returns where this already runs on Debian 13;
# elsewhere runs SCRIPT in the build root and exits with its status.
build_on_suite() {
    on_build_suite && return 0
    ensure_build_root
    local status=0
    in_build_root "$@" || status=$?
    exit "$status"
}
