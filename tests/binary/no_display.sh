#!/usr/bin/env bash
# The program started where no display is named says so in one line, on
# standard error, and ends with a failure status: not Qt's advice to
# reinstall, nor an abort.
#   no_display.sh PROGRAM
set -euo pipefail
err=$(mktemp)
trap 'rm -f "$err"' EXIT
status=0
out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$1" 2>"$err") || status=$?
expected="lenscalc: нет дисплея для окон (не заданы DISPLAY и WAYLAND_DISPLAY): запустите калькулятор в графическом сеансе"
if [ "$status" -ne 1 ] || [ -n "$out" ] || [ "$(cat "$err")" != "$expected" ]; then
    echo "FAIL: without a display the program ended with status $status and said:" >&2
    cat "$err" >&2
    exit 1
fi
echo "without a display: one line, status 1"
