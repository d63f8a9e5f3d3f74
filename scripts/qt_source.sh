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

# build_qt_cached PLATFORM LABEL TOOLCHAIN [CMAKE-ARG...]: Qt for PLATFORM
# (win64, web; LABEL names it to the user) from Debian's source of the qtbase
# installed here, with the options of packaging/PLATFORM/qt-options.txt and
# Debian's Qt as the host's tools, built once into the cache and reused after;
# sets QT_PREFIX to it. The cached build is named by a hash of all that decides
# what it holds: qtbase's version, QT_HASH_EXTRA (the compiler's version where
# it is not Debian's gcc), the options, the caller's arguments for Qt's
# configure, the steps of build_qt and qt_source_notice (their messages aside),
# the patches, the toolchain file and the notices script; not the locking or
# what the user is told, so that a change of those builds nothing again. A
# toolchain file of ours is copied beside Qt, which remembers the file it was
# built with; a system one is used where it lies. Builds run on
# CMAKE_BUILD_PARALLEL_LEVEL cores (all by default), one per platform at a
# time: a run that finds one going waits for it.
build_qt_cached() {
    local platform=$1 label=$2 toolchain=$3
    shift 3
    local version options hash cache work patches=() qt_args=("$@")
    version=$(dpkg-query -W -f='${Version}' qt6-base-dev)
    options=$(grep -v '^#' "packaging/$platform/qt-options.txt" | grep .)
    # The fixes of Qt's own faults that this platform needs, applied in order.
    [ ! -d "packaging/$platform/qt-patches" ] ||
        mapfile -t patches < <(find "packaging/$platform/qt-patches" -name '*.patch' | LC_ALL=C sort)
    hash=$( { echo "$version"; echo "${QT_HASH_EXTRA:-}"; echo "$options"; echo "$*"
              declare -f build_qt qt_source_notice | grep -v '^ *say '
              cat "$toolchain" packaging/qt_notices.py "${patches[@]}"; } | sha256sum | cut -c1-12)
    cache=$(lenscalc_cache)
    QT_PREFIX=$cache/qt-${version%%+*}-$platform-$hash
    work=$cache/work-$platform-$hash
    with_lock "$cache/$platform.lock" "builds Qt for $label" build_qt_unless_cached
}

build_qt_unless_cached() {
    if [ -f "$QT_PREFIX/.complete" ]; then
        say "Qt for $label from the cache: $QT_PREFIX"
    else
        build_qt
    fi
}

# build_qt: the build itself, into QT_PREFIX, with the variables of
# build_qt_cached. A line that only tells the user something starts with
# "say", and stays out of the cached build's name.
build_qt() {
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
    # The host's Qt as Debian installs it: its tools and its CMake packages,
    # which the built Qt remembers (the presets name neither).
    local host_cmake
    host_cmake=$(dpkg-query -L qt6-base-dev | sed -n 's|/Qt6/Qt6Config\.cmake$||p')

    say "configuring Qt for $label"
    # shellcheck disable=SC2086 # one option a word
    cmake -S "$work/src" -B "$work/build" -G Ninja \
        -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR="$host_cmake" \
        -DCMAKE_INSTALL_PREFIX="$QT_PREFIX" -DCMAKE_TOOLCHAIN_FILE="$toolchain" "${qt_args[@]}" $options \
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
