#!/usr/bin/env bash
# Runs a command in a virtual X display with openbox managing its windows:
# minimising, maximising and activation are the window manager's work, and
# only a real one shows how the program fares with them. Call it through
# with_display.sh.
set -euo pipefail
openbox --sm-disable >/dev/null 2>&1 &
wm=$!
trap 'kill $wm 2>/dev/null' EXIT
# The window manager is ready once it has announced itself on the root window.
for _ in $(seq 200); do
    if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
        "$@"
        exit
    fi
    kill -0 $wm 2>/dev/null || { echo "openbox did not start" >&2; exit 1; }
    sleep 0.05
done
echo "openbox did not come up" >&2
exit 1
