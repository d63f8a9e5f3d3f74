#!/usr/bin/env bash
# Runs a command in a virtual X display of its own (a 1024x768 screen, or
# LENSCALC_SCREEN), once the display accepts connections. Tests that start
# together must not race for a display number, as xvfb-run -a lets them: now
# and then two of them were handed one display (its lock file gone while its
# server ran), and a program met another test's
# server ("Authorization required") or none ("Failed to open the display").
# Here one test at a time chooses a free number and starts Xvfb on it, which
# says through -displayfd when it is ready.
set -euo pipefail
# A session bus, as every desktop session has: without one Qt's xcb platform
# leaves its failed query of the desktop portal behind (a leak that the
# sanitizer build reports with Qt 6.8).
if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ] && command -v dbus-run-session >/dev/null; then
    exec dbus-run-session -- "$0" "$@"
fi
dir=$(mktemp -d)
server=
# The server is gone, its sockets with it, before the next test may take its
# number: a client of that test once reached the dying server through its
# abstract socket ("could not connect to display").
trap '[ -z "$server" ] || { kill "$server" 2>/dev/null; wait "$server" 2>/dev/null; }; rm -rf "$dir"' EXIT
cookie=$(mcookie)
export XAUTHORITY=$dir/Xauthority
touch "$XAUTHORITY"
mkfifo "$dir/ready"
# The lock lies beside the servers' sockets: a Debian 13 build root
# (scripts/enter_build_root.sh) has a /tmp of its own but shares that folder
# with the host, so that a test there and one on the host, each with a lock in
# its own /tmp, took one number at once, and the later server took over the
# earlier one's socket ("could not connect to display").
mkdir -p /tmp/.X11-unix
exec {choosing}>"/tmp/.X11-unix/.lenscalc-display-$(id -u).lock"
flock "$choosing"
ready=
for number in $(seq 99 299); do
    if [ -e "/tmp/.X$number-lock" ] || [ -e "/tmp/.X11-unix/X$number" ]; then
        continue
    fi
    xauth -q add ":$number" . "$cookie"
    Xvfb ":$number" -displayfd 3 -screen 0 "${LENSCALC_SCREEN:-1024x768x24}" -nolisten tcp -auth "$XAUTHORITY" \
        3>"$dir/ready" {choosing}>&- >"$dir/log" 2>&1 &
    server=$!
    read -r -t 30 ready <"$dir/ready" || true
    [ -n "$ready" ] && break
    # Taken by a program that does not wait its turn: the next number.
    kill "$server" 2>/dev/null || true
    server=
    xauth -q remove ":$number"
done
exec {choosing}>&-
if [ -z "$ready" ]; then
    echo "the virtual display did not come up:" >&2
    cat "$dir/log" >&2
    exit 1
fi
export DISPLAY=:$number
status=0
"$@" || status=$?
exit "$status"
