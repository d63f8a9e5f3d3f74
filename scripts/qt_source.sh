# shellcheck shell=bash
# Debian's source of the very qtbase we build against on Linux, for the Qt
# builds of the other platforms. Sourced, not run.

# fetch_qt_source WORK VERSION: unpacks qt6-base=VERSION into WORK/src. The
# source comes from the archives and suites this machine already uses, fetched
# with a private sources list so that the machine's apt set-up stays as it is;
# apt checks the files against the archive's signed index.
fetch_qt_source() {
    local work=$1 version=$2
    mkdir -p "$work/lists/partial" "$work/parts"
    local keyring=/usr/share/keyrings/debian-archive-keyring.gpg signed=""
    [ -f "$keyring" ] && signed="[signed-by=$keyring] "
    # shellcheck disable=SC2016 # apt's own placeholders
    apt-get indextargets --format '$(REPO_URI) $(CODENAME)' 'Created-By: Packages' 'Origin: Debian' |
        sort -u | sed "s|^|deb-src $signed|; s|\$| main|" >"$work/sources.list"
    if [ ! -s "$work/sources.list" ]; then
        echo "deb-src ${signed}http://deb.debian.org/debian/ $(. /etc/os-release && echo "$VERSION_CODENAME") main" \
            >"$work/sources.list"
    fi
    local apt=(-o "Dir::Etc::SourceList=$work/sources.list" -o "Dir::Etc::SourceParts=$work/parts"
               -o "Dir::State::Lists=$work/lists")
    apt_step "fetching the index of Debian's sources" "${apt[@]}" update
    (cd "$work" && apt_step "fetching Debian's source of qt6-base $version" \
        "${apt[@]}" source --download-only "qt6-base=$version")
    # (dpkg-source warns that it cannot check the uploader's signature: this
    # machine has no Debian keyring, and apt has checked the files already.)
    (cd "$work" && dpkg-source -x -- *.dsc src >unpack.log 2>&1) ||
        { cat "$work/unpack.log"; say "could not fetch and unpack Debian's source of qt6-base $version"; exit 1; }
}

# The folder of the scripts' caches, outside the checkout.
lenscalc_cache() {
    local cache=${LENSCALC_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/lenscalc}
    mkdir -p "$cache"
    printf '%s\n' "$cache"
}

# build_qt_cached PLATFORM LABEL TOOLCHAIN [CMAKE-ARG...]: Qt for PLATFORM
# (win64, web; LABEL names it to the user) from Debian's source of the qtbase
# installed here, with the options of packaging/PLATFORM/qt-options.txt and
# Debian's Qt as the host's tools, built once into the cache and reused after;
# sets QT_PREFIX to it. The cached build is named by a hash of all that decides
# what it holds: qtbase's version, QT_HASH_EXTRA (the compiler's version where
# it is not Debian's gcc), the options, the caller's arguments for Qt's
# configure, this function itself (the arguments it adds, how it builds), the
# patches, the toolchain file and the notices script. A toolchain file of ours is copied beside Qt, which remembers the
# file it was built with; a system one is used where it lies. Builds run on
# CMAKE_BUILD_PARALLEL_LEVEL cores (all by default), one per platform at a
# time: a run that finds the lock taken waits for it. The lock is held until
# the caller releases descriptor 9, so that the caller may fill more of the
# cache under it.
build_qt_cached() {
    local platform=$1 label=$2 toolchain=$3
    shift 3
    local version options hash cache work patches=()
    version=$(dpkg-query -W -f='${Version}' qt6-base-dev)
    options=$(grep -v '^#' "packaging/$platform/qt-options.txt" | grep .)
    # The fixes of Qt's own faults that this platform needs, applied in order.
    [ ! -d "packaging/$platform/qt-patches" ] ||
        mapfile -t patches < <(find "packaging/$platform/qt-patches" -name '*.patch' | sort)
    hash=$( { echo "$version"; echo "${QT_HASH_EXTRA:-}"; echo "$options"; echo "$*"
              declare -f build_qt_cached
              cat "$toolchain" packaging/qt_notices.py "${patches[@]}"; } | sha256sum | cut -c1-12)
    cache=$(lenscalc_cache)
    QT_PREFIX=$cache/qt-${version%%+*}-$platform-$hash
    exec 9>"$cache/$platform.lock"
    if ! flock -n 9; then
        say "waiting for another run that builds Qt for $label or fills the cache ($cache/$platform.lock)"
        flock 9
    fi
    if [ -f "$QT_PREFIX/.complete" ]; then
        say "Qt for $label from the cache: $QT_PREFIX"
        return 0
    fi
    work=$cache/work-$platform-$hash
    rm -rf "$work" "$QT_PREFIX"
    mkdir -p "$QT_PREFIX"
    fetch_qt_source "$work" "$version"
    local patch
    for patch in "${patches[@]}"; do
        say "patching Qt: $(basename "$patch")"
        patch -d "$work/src" -p1 --batch --forward --quiet <"$patch" ||
            { say "$patch does not apply to Debian's qt6-base $version"; exit 1; }
    done
    if [[ $toolchain != /* ]]; then
        cp "$toolchain" "$QT_PREFIX/toolchain.cmake"
        toolchain=$QT_PREFIX/toolchain.cmake
    fi

    say "configuring Qt for $label"
    # shellcheck disable=SC2086 # one option a word
    cmake -S "$work/src" -B "$work/build" -G Ninja \
        -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
        -DCMAKE_INSTALL_PREFIX="$QT_PREFIX" -DCMAKE_TOOLCHAIN_FILE="$toolchain" "$@" $options \
        >"$work/configure.log" 2>&1 ||
        { tail -40 "$work/configure.log"; say "configuring Qt failed: $work/configure.log"; exit 1; }
    local jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)} start=$SECONDS
    say "building Qt for $label on $jobs cores (the first time only: several minutes)"
    ninja -C "$work/build" -j "$jobs" >"$work/build.log" ||
        { tail -40 "$work/build.log"; say "the Qt build failed: $work/build.log"; exit 1; }
    say "Qt built in $((SECONDS - start)) s"
    cmake --install "$work/build" >/dev/null

    python3 packaging/qt_notices.py "$work/src" "$QT_PREFIX/notices" "$platform"
    qt_source_notice "$version" "$label" "${patches[@]}" >"$QT_PREFIX/notices/Qt-source.txt"
    if [ ${#patches[@]} -gt 0 ]; then
        mkdir -p "$QT_PREFIX/notices/Qt-patches"
        cp "${patches[@]}" "$QT_PREFIX/notices/Qt-patches/"
    fi
    rm -rf "$work"
    touch "$QT_PREFIX/.complete"
}

# qt_source_notice VERSION PLATFORM [PATCH...]: where the shipped Qt came
# from, and what was changed in it.
qt_source_notice() {
    local version=$1 platform=$2 patch
    shift 2
    if [ $# -eq 0 ]; then
        echo "Qt ${version%%+*} for $platform, as shipped with this program, was built unchanged"
    else
        echo "Qt ${version%%+*} for $platform, as shipped with this program, was built"
    fi
    echo "from Debian's source package qt6-base $version, which"
    echo "\"apt-get source qt6-base=$version\" fetches from the Debian archive"
    echo "(https://deb.debian.org/debian/pool/main/q/qt6-base/)."
    [ $# -eq 0 ] || echo "These changes were made to it, each in Qt-patches/:"
    for patch in "$@"; do
        echo "  $(basename "$patch"): $(sed -n 's/^Description: //p' "$patch")"
    done
}

# configure_with_qt PLATFORM [CMAKE-ARG...]: configures build-PLATFORM with
# its preset in CMakePresets.json, against the Qt in QT_PREFIX; the arguments
# name that Qt to the preset. A folder made with another Qt keeps that Qt's
# paths in its cache: it starts anew. The Qt used last is also linked as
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
    cmake --preset "$platform" "$@" >/dev/null
    echo "$QT_PREFIX" >"$dir/qt-prefix"
}

# package_name PLATFORM: the name of the packages the build of PLATFORM makes,
# without the extension (lenscalc-<version>-win64), as CMake set it.
package_name() {
    sed -n 's/^LENSCALC_PACKAGE_NAME:INTERNAL=//p' "build-$1/CMakeCache.txt"
}
