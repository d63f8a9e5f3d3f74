#!/usr/bin/env bash
# Runs a command in a virtual X display with openbox managing its windows:
# minimising, maximising and activation are the window manager's work, and
# only a real one shows how the program fares with them. Call it through
# with_display.sh, which gives each test a display of its own: openbox that
# "gave up at once" had been handed another test's display and was refused
# ("Authorization required").
set -euo pipefail
log=$(mktemp)
wm=
trap '[ -z "$wm" ] || kill "$wm" 2>/dev/null; rm -f "$log"' EXIT
openbox --sm-disable >"$log" 2>&1 &
wm=$!
# The window manager is ready once it has announced itself on the root window.
ready=
for _ in $(seq 200); do
    if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep 'window id' >/dev/null; then
        ready=1
        break
    fi
    kill -0 "$wm" 2>/dev/null || break
    sleep 0.05
done
if [ -z "$ready" ]; then
    echo "openbox did not come up on $DISPLAY:" >&2
    cat "$log" >&2
    exit 1
fi
status=0
"$@" || status=$?
exit "$status"
