#!/usr/bin/env bash
# ./run.sh on a machine without a display says so and stops at once: before
# it installs or builds anything.
set -euo pipefail
cd "$(dirname "$0")/../.."
status=0
out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM ./run.sh 2>&1) || status=$?
expected="==> no display (DISPLAY and WAYLAND_DISPLAY are unset): start it on one, or try: xvfb-run -a ./run.sh"
if [ "$status" -eq 0 ] || [ "$out" != "$expected" ]; then
    echo "FAIL: ./run.sh without a display (exit status $status) printed:" >&2
    echo "$out" >&2
    exit 1
fi
echo "run.sh without a display: one line, nothing built"
