#!/usr/bin/env bash
# Runs a Python check (check.py here, or another test's) in a virtual display
# with its own session bus and the accessibility bus of at-spi.
#   run.sh CHECK.py ARGUMENTS...
set -euo pipefail
here=$(dirname "$0")
# shellcheck disable=SC2016 # the inner shell expands them
exec "$here/../with_display.sh" dbus-run-session -- bash -c '
    /usr/libexec/at-spi-bus-launcher --launch-immediately &
    launcher=$!
    trap "kill $launcher 2>/dev/null" EXIT
    /usr/bin/python3 "$@"
' run.sh "$@"
