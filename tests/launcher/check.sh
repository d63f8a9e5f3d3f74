#!/usr/bin/env bash
# Starts the program as its launcher does, in a virtual X display, under a
# desktop that asks for another style, and checks what only the program's own
# start gives: the window carries the WM_CLASS that the launcher names in
# StartupWMClass (so that a desktop ties it to its menu entry) and the
# program's icon, it is drawn as the tests draw it (the program's style,
# font and hinting, not the desktop's), and the program says nothing on
# standard error.
#   check.sh PROGRAM DESKTOP-FILE WINDOW-PICTURE SAVE-AS.png     (run inside tests/with_display.sh)
set -euo pipefail
program=$1 desktop=$2 window_picture=$3 save_as=$4
expected=$(sed -n 's/^StartupWMClass=//p' "$desktop")
[ -n "$expected" ] || { echo "$desktop has no StartupWMClass"; exit 1; }
# The launcher's command line, with the built program for the installed one.
exec_line=$(sed -n 's/^Exec=//p' "$desktop")
read -r -a command <<<"$exec_line"
command[0]=$program
dir=$(mktemp -d)
err=$dir/err
# A session's runtime folder, as every desktop session has (without one Qt
# warns on standard error).
export XDG_RUNTIME_DIR=$dir/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
QT_STYLE_OVERRIDE=Windows "${command[@]}" 2>"$err" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$dir"' EXIT
# The program's shown top-level window: the one with its process ID whose map
# state is viewable (Qt also keeps a hidden leader window).
window=
deadline=$((SECONDS + 30)) # a loaded machine, the sanitizer build
while [ $SECONDS -lt $deadline ]; do
    for id in $(xwininfo -root -children | awk '$1 ~ /^0x/ {print $1}'); do
        xprop -id "$id" _NET_WM_PID 2>/dev/null | grep -q "= $pid\$" || continue
        xwininfo -id "$id" | grep -q 'Map State: IsViewable' || continue
        window=$id
    done
    [ -n "$window" ] && break
    kill -0 "$pid" 2>/dev/null || { echo "the program ended before it showed a window:"; cat "$err"; exit 1; }
    sleep 0.05
done
[ -n "$window" ] || { echo "no window of the program appeared"; exit 1; }
# WM_CLASS(STRING) = "instance", "class"
wm_class=$(xprop -id "$window" WM_CLASS)
class=$(sed -n 's/^WM_CLASS(STRING) = "[^"]*", "\([^"]*\)"$/\1/p' <<<"$wm_class")
[ "$class" = "$expected" ] || { echo "window $wm_class, launcher StartupWMClass=$expected"; exit 1; }
echo "window $window: $wm_class matches StartupWMClass=$expected"
# _NET_WM_ICON(CARDINAL) = Icon (16 x 16): ... for each size the program gives.
icons=$(xprop -id "$window" _NET_WM_ICON | grep -o 'Icon ([0-9]* x [0-9]*)' | tr '\n' ' ' || true)
[ -n "$icons" ] || { echo "the window has no icon (_NET_WM_ICON)"; exit 1; }
echo "window icon: $icons"
"$window_picture" -platform xcb "$window" "$save_as"
if [ -s "$err" ]; then
    echo "the program said on standard error:"
    cat "$err"
    exit 1
fi
echo "nothing on standard error"
