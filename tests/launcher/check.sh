#!/usr/bin/env bash
# Starts the program in a virtual X display and checks that the window it
# shows carries the WM_CLASS that its launcher names in StartupWMClass, so that
# a desktop ties the window to its menu entry and icon.
#   check.sh PROGRAM DESKTOP-FILE     (run inside tests/with_display.sh)
set -euo pipefail
program=$1 desktop=$2
expected=$(sed -n 's/^StartupWMClass=//p' "$desktop")
[ -n "$expected" ] || { echo "$desktop has no StartupWMClass"; exit 1; }
"$program" -platform xcb &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT
# The program's shown top-level window: the one with its process ID whose map
# state is viewable (Qt also keeps a hidden leader window).
window=
for _ in $(seq 200); do
    for id in $(xwininfo -root -children | awk '$1 ~ /^0x/ {print $1}'); do
        xprop -id "$id" _NET_WM_PID 2>/dev/null | grep -q "= $pid\$" || continue
        xwininfo -id "$id" | grep -q 'Map State: IsViewable' || continue
        window=$id
    done
    [ -n "$window" ] && break
    kill -0 "$pid" 2>/dev/null || { echo "the program ended before it showed a window"; exit 1; }
    sleep 0.05
done
[ -n "$window" ] || { echo "no window of the program appeared"; exit 1; }
# WM_CLASS(STRING) = "instance", "class"
wm_class=$(xprop -id "$window" WM_CLASS)
class=$(sed -n 's/^WM_CLASS(STRING) = "[^"]*", "\([^"]*\)"$/\1/p' <<<"$wm_class")
[ "$class" = "$expected" ] || { echo "window $wm_class, launcher StartupWMClass=$expected"; exit 1; }
echo "window $window: $wm_class matches StartupWMClass=$expected"
