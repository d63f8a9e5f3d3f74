#!/usr/bin/env bash
# Where no window system can be reached, the program says so in one line, on
# standard error, and ends with status 1: not Qt's advice to reinstall, nor
# an abort. That holds for a display that is not named and for one that is
# named but not there (a stale DISPLAY after ssh or sudo, a WAYLAND_DISPLAY
# naming no compositor), and whatever other Qt options are given. A platform
# the user chose is Qt's to open: one that needs no display starts, one that
# cannot open gets Qt's own messages, also with status 1.
#   no_display.sh PROGRAM
set -euo pipefail
program=$1
dir=$(mktemp -d)
pid=
trap '[ -z "$pid" ] || kill "$pid" 2>/dev/null; rm -rf "$dir"' EXIT
# A private runtime folder holds no compositor's socket; no X server has
# this number (with_display.sh takes numbers below 300).
runtime=$dir/runtime
mkdir -m 700 "$runtime"
number=4711
while [ -e "/tmp/.X$number-lock" ] || [ -e "/tmp/.X11-unix/X$number" ]; do
    number=$((number + 1))
done
gone=:$number
failed=0
fail() {
    echo "FAIL: $1" >&2
    sed 's/^/    /' "$dir/err" >&2
    failed=1
}

# refuses NAME EXPECTED-LINE ENV... -- ARG...: the program ends at once with
# status 1 and says EXPECTED-LINE alone.
refuses() {
    local name=$1 expected=$2 env=() status=0
    shift 2
    while [ "$1" != -- ]; do env+=("$1"); shift; done
    shift
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$runtime" \
        "${env[@]}" "$program" "$@" >"$dir/out" 2>"$dir/err" </dev/null || status=$?
    if [ "$status" -ne 1 ] || [ -s "$dir/out" ] || [ "$(cat "$dir/err")" != "$expected" ]; then
        fail "$name: status $status, where 1 and the line «$expected» were due; it said:"
    else
        echo "ok: $name"
    fi
}

# starts NAME ENV... -- ARG...: the program runs and shows its window (Qt's
# offscreen platform then warns that it keeps no size hints); it is ended here.
starts() {
    local name=$1 env=()
    shift
    while [ "$1" != -- ]; do env+=("$1"); shift; done
    shift
    : >"$dir/err"
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$runtime" \
        "${env[@]}" "$program" "$@" >/dev/null 2>"$dir/err" </dev/null &
    pid=$!
    local deadline=$((SECONDS + 30)) shown=
    while [ $SECONDS -lt $deadline ] && kill -0 "$pid" 2>/dev/null; do
        if grep -q 'does not support propagateSizeHints' "$dir/err"; then
            shown=1
            break
        fi
        sleep 0.05
    done
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    pid=
    if [ -n "$shown" ]; then
        echo "ok: $name"
    else
        fail "$name: did not show its window, and said:"
    fi
}

line() {
    echo "lenscalc: нет дисплея для окон ($1): запустите калькулятор в графическом сеансе"
}
none=$(line "не заданы DISPLAY и WAYLAND_DISPLAY")
refuses "no display named" "$none" --
refuses "no display named, other Qt options" "$none" -- -style fusion
refuses "a stale DISPLAY" "$(line "не удалось открыть DISPLAY=$gone")" DISPLAY="$gone" --
refuses "a WAYLAND_DISPLAY with no compositor" \
    "$(line "не удалось открыть WAYLAND_DISPLAY=wayland-gone")" WAYLAND_DISPLAY=wayland-gone --
refuses "both named, neither there, in a Wayland session" \
    "$(line "не удалось открыть ни WAYLAND_DISPLAY=wayland-gone, ни DISPLAY=$gone")" \
    DISPLAY="$gone" WAYLAND_DISPLAY=wayland-gone XDG_SESSION_TYPE=wayland --
refuses "a DISPLAY with a control character, shown harmless" \
    "$(line "не удалось открыть DISPLAY=$gone?")" DISPLAY="$gone"$'\e' --

starts "-platform offscreen" -- -platform offscreen
starts "-platform offscreen after another option" -- -style fusion -platform offscreen
starts "QT_QPA_PLATFORM=offscreen" QT_QPA_PLATFORM=offscreen --

# Qt's own platform chosen where it cannot open: Qt's words, status 1.
status=0
env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY="$gone" "$program" -platform xcb \
    >/dev/null 2>"$dir/err" </dev/null || status=$?
if [ "$status" -ne 1 ] || ! grep -q 'Qt platform plugin "xcb"' "$dir/err" ||
    grep -q 'нет дисплея' "$dir/err"; then
    fail "-platform xcb with a stale DISPLAY: status $status, where 1 and Qt's own words were due; it said:"
else
    echo "ok: -platform xcb with a stale DISPLAY"
fi
exit "$failed"
