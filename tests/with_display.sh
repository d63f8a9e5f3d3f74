#!/usr/bin/env bash
# Runs a command in a virtual X display (xvfb-run), starting it only once the
# display accepts connections: xvfb-run can hand over before the server
# listens, and a Qt program then fails with "could not connect to display".
set -euo pipefail
# shellcheck disable=SC2016 # the inner shell expands them, in the display
exec xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
    socket=/tmp/.X11-unix/X${DISPLAY#:}
    for _ in $(seq 200); do
        if /usr/bin/python3 -c "import socket, sys; socket.socket(socket.AF_UNIX).connect(sys.argv[1])" "$socket" 2>/dev/null; then
            exec "$@"
        fi
        sleep 0.05
    done
    echo "the virtual display $DISPLAY did not come up" >&2
    exit 1
' with_display "$@"
