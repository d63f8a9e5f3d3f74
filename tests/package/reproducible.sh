#!/usr/bin/env bash
# Two builders make the Debian package of one source and get the same bytes,
# as Debian's reproducible builds ask: the source in two folders of other
# names and depths, checked out at two times, built at two times, as two
# users (this one and nobody), in two time zones and character sets. Where they
# differ, diffoscope says how (when installed).
#   reproducible.sh SOURCE-DIR
# As root, or through sudo where it asks no password; skipped otherwise.
set -euo pipefail
if [ "$1" = --build ]; then
    src=$2 out=$3
    umask 022
    if ! { cmake -S "$src" -B "$src/../build" -DLENSCALC_WERROR=OFF &&
        cmake --build "$src/../build" --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" &&
        (cd "$src/../build" && cpack -G DEB -B "$out"); } >"$out.log" 2>&1; then
        tail -40 "$out.log"
        echo "the build in $src failed"
        exit 1
    fi
    exit 0
fi
source=$1
if [ "$(id -u)" -eq 0 ]; then
    as_other() { setpriv --reuid=nobody --regid=nogroup --clear-groups "$@"; }
elif sudo -n true 2>/dev/null; then
    as_other() { sudo -n -u nobody "$@"; }
else
    echo "skipped: building as a second user needs root or sudo without a password"
    exit 77
fi
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
chmod 755 "$dir"
# The maintainer is the builder's to name; both name the same one.
export DEBFULLNAME="Package Test" DEBEMAIL=package-test@example.org

# copy TO: the source as it is, without its build folders or history.
copy() {
    mkdir -p "$1"
    tar -C "$source" --exclude='./build*' --exclude=./.git -cf - . | tar -C "$1" -xf -
}
# build SRC OUT: configures, builds and packages, as whoever runs it.
build() {
    "$0" --build "$@" || exit 1
}

copy "$dir/a/src"
TZ=UTC LC_ALL=C.UTF-8 build "$dir/a/src" "$dir/a/out"
echo "built in $dir/a as $(id -un)"

# The second checkout is years earlier (a later one makes the build files
# older than their sources, and the build reconfigure for good), in a deeper
# folder of another name.
other="$dir/b/другая папка/src"
copy "$other"
find "$other" -exec touch -h -d '2001-07-15 03:04:05' {} +
mkdir -p "$dir/b/out" "$dir/b/home"
chown -R nobody:nogroup "$dir/b"
# This script, where the other user may read it (a clone in /root is closed
# to nobody).
cp "$0" "$dir/reproducible.sh"
as_other env HOME="$dir/b/home" TZ=Asia/Vladivostok LC_ALL=C \
    DEBFULLNAME="$DEBFULLNAME" DEBEMAIL="$DEBEMAIL" PATH="$PATH" \
    CMAKE_BUILD_PARALLEL_LEVEL="${CMAKE_BUILD_PARALLEL_LEVEL:-}" \
    "$dir/reproducible.sh" --build "$other" "$dir/b/out/deb"
echo "built in $other as nobody"

first=$(ls "$dir"/a/out/lenscalc_*.deb)
second=$(ls "$dir"/b/out/deb/lenscalc_*.deb)
"$(dirname "$0")/../same_bytes.sh" "$first" "$second"
echo "$(basename "$first"): the same bytes from both builds ($(sha256sum <"$first" | cut -c1-16))"
