#!/bin/sh
# Run as root by scripts/build_root.sh, in a mount namespace of its own:
# mounts what the build root needs to see, then runs COMMAND in it as the
# user U:G, and unmounts it all again however COMMAND ends.
#
#   ROOT=... TOP=... CACHE=... U=... G=... H=... USER_NAME=... NODE_CA=... \
#       enter_build_root.sh COMMAND...
#
# Where the namespace's mounts are private (the usual case) nothing made here
# is seen outside it; inside a chroot, whose "/" is no mount of its own, they
# cannot be made private, and the unmounting below is what takes them away.
set -eu
mounted=""
# shellcheck disable=SC2317 # run by the trap
cleanup() {
    for target in $mounted; do
        umount -R "$target" 2>/dev/null || umount -R -l "$target" 2>/dev/null || true
    done
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP
# mount_at TARGET MOUNT-ARGS...: mounts, and remembers TARGET (newest first).
mount_at() {
    target=$1
    shift
    mount "$@" "$target"
    mounted="$target $mounted"
}
# bind SOURCE TARGET-IN-ROOT: the host's SOURCE, whose changes the root sees
# and never the other way round.
bind() {
    mkdir -p "$ROOT$2"
    mount_at "$ROOT$2" --rbind "$1"
    mount --make-rslave "$ROOT$2"
}

mount_at "$ROOT/proc" -t proc proc
bind /sys /sys
bind /dev /dev
# The tests' X displays pick numbers free both here and on the host, whose
# servers share their abstract sockets with the root.
mkdir -p /tmp/.X11-unix && chmod 1777 /tmp/.X11-unix
bind /tmp/.X11-unix /tmp/.X11-unix
chmod 1777 "$ROOT/tmp"
cp /etc/resolv.conf "$ROOT/etc/resolv.conf"
# npm's settings, and the certificates this machine trusts where npm and Node
# are told to find them: the same file, over the root's own.
for rc in /etc/npmrc "$H/.npmrc"; do
    [ -f "$rc" ] || continue
    mkdir -p "$ROOT$(dirname "$rc")"
    cp "$rc" "$ROOT$rc"
done
for ca in $(sed -n 's/^cafile *= *//p' /etc/npmrc "$H/.npmrc" 2>/dev/null) $NODE_CA; do
    [ -f "$ca" ] || continue
    mkdir -p "$ROOT$(dirname "$ca")"
    [ -e "$ROOT$ca" ] || touch "$ROOT$ca"
    mount_at "$ROOT$ca" --bind "$ca"
done
# The user, with a home folder of their own as on the host; the folders
# between it and the cache or the checkout are theirs too.
if [ "$U" -ne 0 ]; then
    grep -q "^[^:]*:[^:]*:$U:" "$ROOT/etc/passwd" ||
        echo "$USER_NAME:x:$U:$G::$H:/bin/bash" >>"$ROOT/etc/passwd"
    grep -q "^[^:]*:[^:]*:$G:" "$ROOT/etc/group" || echo "$USER_NAME:x:$G:" >>"$ROOT/etc/group"
    mkdir -p "$ROOT$H" && chown "$U:$G" "$ROOT$H"
    for dir in "$CACHE" "$TOP"; do
        dir=$(dirname "$dir")
        while [ "${dir#"$H"/}" != "$dir" ]; do
            mkdir -p "$ROOT$dir" && chown "$U:$G" "$ROOT$dir"
            dir=$(dirname "$dir")
        done
    done
    [ ! -f "$H/.npmrc" ] || chown "$U:$G" "$ROOT$H/.npmrc"
fi
bind "$CACHE" "$CACHE"
bind "$TOP" "$TOP"
status=0
chroot --userspec="$U:$G" "$ROOT" "$@" || status=$?
exit "$status"
