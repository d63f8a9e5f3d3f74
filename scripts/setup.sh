# Shared by run.sh and test.sh: install what is missing, configure, build.
# Sourced, not run.

say() { printf '==> %s\n' "$*"; }

# Installs the Debian packages that are not installed yet: apt-get update
# once, then apt-get install; through sudo when not root.
ensure_packages() {
    local missing=() pkg
    for pkg in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$pkg")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        command -v sudo >/dev/null || { say "need root or sudo to install: ${missing[*]}"; exit 1; }
        sudo=(sudo)
    fi
    say "installing Debian packages: ${missing[*]}"
    if [ -z "${LENSCALC_APT_UPDATED:-}" ]; then
        "${sudo[@]}" apt-get update -qq
        export LENSCALC_APT_UPDATED=1
    fi
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# What building and running the program needs; the icons are rendered from SVG
# (rsvg-convert) and packed for Windows (icotool) at build time, the hardening
# flags come from dpkg-buildflags, lrelease (qt6-l10n-tools) compiles the
# Russian texts for Qt, and the embedded font is copied from fonts-dejavu-extra.
BUILD_PACKAGES=(cmake make g++ qt6-base-dev qt6-l10n-tools fonts-dejavu-extra librsvg2-bin icoutils
                dpkg-dev)

# What the tests need besides: a virtual X display for real windows, with a
# window manager (openbox) and xprop to ask it about them, and the
# accessibility bus with a client to look at the program as a screen reader,
# the validators of the installed desktop files, dpkg-shlibdeps and file for the
# package, clang with its libFuzzer runtime, and the static checks; a headless
# Wayland compositor (sway) with Qt's Wayland platform, a virtual keyboard
# (wtype) and pictures (grim) for the program on a Wayland desktop.
TEST_PACKAGES=(xvfb xauth openbox x11-utils dbus-daemon at-spi2-core python3 python3-pyatspi python3-gi
               desktop-file-utils appstream appstream-compose appstream-util lintian
               dpkg-dev file clang libclang-rt-14-dev
               clang-tidy clang-format
               sway wtype grim qt6-wayland)

# Configures (once) and builds incrementally in the given folder.
build_in() {
    local dir=$1; shift
    if [ ! -f "$dir/CMakeCache.txt" ]; then
        say "configuring in $dir"
        cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
    else
        cmake -S . -B "$dir" "$@" >/dev/null
    fi
    say "building in $dir"
    cmake --build "$dir" --parallel "$(nproc)"
}
