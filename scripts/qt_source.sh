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

# build_qt_for NAME WORK PREFIX JOBS CMAKE-ARGS...: configures the source in
# WORK/src for NAME with Debian's Qt as the host's tools, builds it on JOBS
# cores and installs it into PREFIX.
build_qt_for() {
    local name=$1 work=$2 prefix=$3 jobs=$4
    shift 4
    say "configuring Qt for $name"
    cmake -S "$work/src" -B "$work/build" -G Ninja \
        -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
        -DCMAKE_INSTALL_PREFIX="$prefix" "$@" >"$work/configure.log" 2>&1 ||
        { tail -40 "$work/configure.log"; say "configuring Qt failed: $work/configure.log"; exit 1; }
    say "building Qt for $name on $jobs cores (the first time only: several minutes)"
    local start=$SECONDS
    ninja -C "$work/build" -j "$jobs" >"$work/build.log" ||
        { tail -40 "$work/build.log"; say "the Qt build failed: $work/build.log"; exit 1; }
    say "Qt built in $((SECONDS - start)) s"
    cmake --install "$work/build" >/dev/null
}

# qt_source_notice VERSION PLATFORM: where the shipped Qt came from.
qt_source_notice() {
    local version=$1 platform=$2
    echo "Qt ${version%%+*} for $platform, as shipped with this program, was built unchanged"
    echo "from Debian's source package qt6-base $version, which"
    echo "\"apt-get source qt6-base=$version\" fetches from the Debian archive"
    echo "(https://deb.debian.org/debian/pool/main/q/qt6-base/)."
}
