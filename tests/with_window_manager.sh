#!/usr/bin/env bash
# Runs a command in a virtual X display with openbox managing its windows:
# minimising, maximising and activation are the window manager's work, and
# only a real one shows how the program fares with them. Call it through
# with_display.sh.
set -euo pipefail
log=$(mktemp)
wm=
trap 'kill $wm 2>/dev/null; rm -f "$log"' EXIT
# openbox now and then gives up at once on a display that has just come up:
# it is started again, up to three times, before the run counts as failed.
for attempt in 1 2 3; do
    openbox --sm-disable >"$log" 2>&1 &
    wm=$!
    # The window manager is ready once it has announced itself on the root window.
    for _ in $(seq 200); do
        if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep 'window id' >/dev/null; then
            "$@"
            exit
        fi
        kill -0 "$wm" 2>/dev/null || break
        sleep 0.05
    done
    echo "openbox did not start (attempt $attempt):" >&2
    cat "$log" >&2
    kill "$wm" 2>/dev/null || true
done
exit 1
