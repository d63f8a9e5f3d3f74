#!/usr/bin/env bash
# The program natively on a Wayland desktop: a headless sway with a keyboard
# (wtype) and a pointer (virtual_pointer.py) on its seat, and no X display, so
# that Qt chooses its Wayland platform as on a Wayland session. Checks that
#  - the window's app id is the desktop file's name and the windows keep the
#    sizes of their layouts when the compositor asks for others;
#  - a calculation window takes the goal chosen with the mouse in the main
#    window's menu when the user clicks it again, and only then;
#  - every one of 20 starts and closes ends within 10 s, with Qt's Wayland
#    event threads slowed down (SLOW-LIBRARY, preloaded) as on a busy machine,
#    where a close can leave Qt's clean-up waiting for good.
# sway refuses to run as root: as root, the session runs as nobody.
#   run.sh PROGRAM DESKTOP-FILE PICTURE-DIR SLOW-LIBRARY
set -euo pipefail
program=$1 desktop=$2 pictures=$3 slow=$4
here=$(cd "$(dirname "$0")" && pwd)
app_id=$(basename "$desktop" .desktop)

work=$(mktemp -d)
# What runs until the end (the compositor, the keyboard, the pointer) and the
# program's current run: only these are ended here, by their IDs.
pids=()
program_pid=
cleanup() {
    local pid
    for pid in "${pids[@]}" $program_pid; do kill -9 "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT
chmod 755 "$work"
run=$work/run
mkdir -m 700 "$run"
if [ "$(id -u)" -eq 0 ]; then
    uid=$(id -u nobody) gid=$(id -g nobody)
    chown "$uid:$gid" "$run"
    as_user=(setpriv "--reuid=$uid" "--regid=$gid" --clear-groups)
else
    uid=$(id -u)
    as_user=()
fi
# Copies that the session's user may run wherever the build and the sources
# lie (below /root, say, which only root may enter).
install -m 755 "$program" "$work/lenscalc"
install -m 644 "$slow" "$work/slow_event_thread.so"
install -m 644 "$here/virtual_pointer.py" "$work/virtual_pointer.py"
# A pointer that draws nothing, for the compositor and the program alike: on a
# headless output the pointer is drawn into the pictures that are compared.
python3 "$here/blank_cursors.py" "$work/icons" lenscalc-blank
chmod -R a+rX "$work/icons"
# A request to activate a window, with the token of a click in the program, is
# granted, as on GNOME; sway's own default only marks the window urgent. No
# title bars: their height follows the machine's fonts, and without them a
# window's content lies where it is moved to.
cat >"$work/sway.conf" <<'EOF'
output HEADLESS-1 resolution 1280x800 position 0 0
focus_follows_mouse no
focus_on_window_activation focus
xwayland disable
default_border none
default_floating_border none
seat seat0 xcursor_theme lenscalc-blank 24
EOF
chmod 644 "$work/sway.conf"

session_env=(env -i "HOME=$run" "XDG_RUNTIME_DIR=$run" PATH=/usr/bin:/bin LANG=C.UTF-8
             "XCURSOR_PATH=$work/icons" XCURSOR_THEME=lenscalc-blank XCURSOR_SIZE=24)
"${as_user[@]}" "${session_env[@]}" WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 \
    sway -c "$work/sway.conf" >"$work/sway.log" 2>&1 &
sway_pid=$!
pids+=("$sway_pid")
disown "$sway_pid"
session_env+=("SWAYSOCK=$run/sway-ipc.$uid.$sway_pid.sock")
in_session() { "${as_user[@]}" "${session_env[@]}" "$@"; }
# Starts a command of the session in the background: $spawned is its own
# process ID, for a kill that reaches it.
spawn() {
    "${as_user[@]}" "${session_env[@]}" "$@" &
    spawned=$!
    disown "$spawned" # killed without a word from bash
}
fail() {
    echo "FAIL: $*"
    if [ -s "$work/program.log" ]; then
        echo "the program said:"
        tail -20 "$work/program.log"
    fi
    if in_session grim "$run/failed.png" 2>/dev/null; then
        mkdir -p "$pictures"
        cp "$run/failed.png" "$pictures/wayland-failed.png"
        echo "the screen then: $pictures/wayland-failed.png"
    fi
    exit 1
}

# Polls a command until it succeeds, for at most $1 seconds.
now_us() { echo "${EPOCHREALTIME//[.,]/}"; }
wait_for() {
    local end=$(($(now_us) + $1 * 1000000))
    shift
    until "$@"; do
        [ "$(now_us)" -lt "$end" ] || return 1
        sleep 0.05
    done
}

socket_up() {
    local socket
    for socket in "$run"/wayland-[0-9]; do
        if [ ! -S "$socket" ] || [ ! -S "$run/sway-ipc.$uid.$sway_pid.sock" ]; then
            continue
        fi
        in_session swaymsg -t get_version >/dev/null 2>&1 || return 1
        session_env+=("WAYLAND_DISPLAY=$(basename "$socket")")
        return 0
    done
    return 1
}
wait_for 20 socket_up || { cat "$work/sway.log"; fail "sway did not come up"; }

# A keyboard and a pointer on the seat, held for the whole run.
spawn wtype -s 3600000
pids+=("$spawned")
spawn python3 "$work/virtual_pointer.py" >/dev/null
pids+=("$spawned")
seat_ready() { in_session swaymsg -r -t get_seats | grep -q '"capabilities": 3'; }
wait_for 10 seat_ready || fail "no keyboard and pointer on the seat"

sway() { in_session swaymsg -q "$@"; }
tree() { in_session swaymsg -r -t get_tree; }
# The program's windows as lines: con_id, focused, shell, app_id, x y of the
# client area, width height the client drew, floating or not, title.
windows() {
    tree | python3 -c '
import json, sys
def walk(node, floating):
    if node.get("pid") == int(sys.argv[1]):
        r, w, g = node["rect"], node["window_rect"], node["geometry"]
        print(node["id"], node["focused"], node["shell"], node["app_id"], r["x"] + w["x"], r["y"] + w["y"],
              g["width"], g["height"], floating, node["name"], sep="\t")
    for child in node.get("nodes", []):
        walk(child, floating)
    for child in node.get("floating_nodes", []):
        walk(child, True)
walk(json.load(sys.stdin), False)' "$1"
}
window_of() { windows "$program_pid" | awk -F'\t' -v c="$1" '$1 == c'; }

# start_program [VARIABLE=VALUE...]: with these in its environment.
start_program() {
    spawn XDG_SESSION_TYPE=wayland "$@" "$work/lenscalc" >>"$work/program.log" 2>&1
    program_pid=$spawned
    wait_for 10 has_window || fail "no window of the program appeared"
}
has_window() { [ -n "$(windows "$program_pid")" ]; }
ended() { ! kill -0 "$program_pid" 2>/dev/null; }

point() { sway "seat seat0 cursor set $1 $2"; }
# Qt opens a submenu when the pointer moves over its entry.
hover() {
    point "$1" "$2"
    sway "seat seat0 cursor move 1 0"
    sway "seat seat0 cursor move -1 0"
}
click() {
    point "$1" "$2"
    sway "seat seat0 cursor press button1"
    sway "seat seat0 cursor release button1"
}
# A picture of a part of the screen, in $run/NAME.png.
grab() { in_session grim -g "$2,$3 ${4}x$5" "$run/$1.png"; }
differs() {
    grab now "$2" "$3" "$4" "$5"
    ! cmp -s "$run/$1.png" "$run/now.png"
}

# 1. The window as the desktop sees it.
start_program
IFS=$'\t' read -r main _ shell id _ _ mw mh floating _ < <(windows "$program_pid")
[ "$shell" = xdg_shell ] || fail "the window is a $shell window, not a native Wayland one"
[ "$id" = "$app_id" ] || fail "app id $id, desktop file $app_id.desktop"
echo "app id $id, the desktop file's name"

# The compositor floats a window whose smallest and largest sizes are one,
# and the program keeps that size when the compositor asks for another.
fixed_size() {
    local con=$1 width=$2 height=$3 floating=$4 name=$5
    [ "$floating" = True ] || fail "$name is tiled: it gives the compositor no fixed size"
    sway "[con_id=$con] resize set 700 500"
    geometry() { window_of "$con" | awk -F'\t' '{print $7 "x" $8}'; }
    if wait_for 2 changed_from "${width}x$height"; then
        fail "$name took the size $(geometry) for ${width}x$height"
    fi
    echo "$name keeps its size ${width}x$height"
}
changed_from() { [ "$(geometry)" != "$1" ]; }

# Moves a window and waits until the compositor reports its content there:
# what it reports at once may still be the old place.
place() {
    sway "[con_id=$1] move position $2 $3"
    wait_for 5 content_at "$@" || fail "window $1 is at $(window_of "$1" | cut -f5,6), not at $2,$3"
}
content_at() { window_of "$1" | awk -F'\t' -v x="$2" -v y="$3" '$5 == x && $6 == y' | grep -q .; }

# 2. The goal line after a choice in the main window's menu. The menu's
# entries lie where the program's own font and style put them, counted from
# the main window's client area: "Критерий", "Рекомендации Британского МВД",
# and its goals one below the other; "ОК" under the goal line.
place "$main" 20 40
mx=20 my=40
criterion=("$((mx + 33))" "$((my + 7))")
british=("$((mx + 108))" "$((my + 26))")
goal_line=("$mx" "$((my + 20))" "$mw" 30)
menu_title=("$mx" "$my" 70 17)
# No picture shows the pointer, over the desktop nor over the program's window
# (where the program sets its own): else moving it would pass for a change.
pointer_unseen() {
    point 1240 780
    grab pointer_away "$1" "$2" 40 40
    point $(($1 + 8)) $(($2 + 8))
    if wait_for 1 differs pointer_away "$1" "$2" 40 40; then
        fail "the pointer shows in the compositor's pictures at $1,$2"
    fi
}
pointer_unseen 1000 600
pointer_unseen $((mx + 200)) $((my + 45))
echo "the pointer shows in no picture"
choose_british_goal() {
    grab menu_closed "${british[@]}" 200 80
    grab menu_title "${menu_title[@]}"
    grab main_goal "${goal_line[@]}"
    click "${criterion[@]}"
    wait_for 5 differs menu_closed "${british[@]}" 200 80 || fail "the menu did not open"
    grab submenu_closed $((mx + 228)) "${british[1]}" 200 80
    hover "${british[@]}"
    wait_for 5 differs submenu_closed $((mx + 228)) "${british[1]}" 200 80 || fail "the submenu did not open"
    # Along the entry into the submenu, so that it stays open.
    hover $((mx + 288)) "${british[1]}"
    local y=$((my + 26 + 19 * ($1 - 1)))
    hover $((mx + 299)) "$y"
    click $((mx + 299)) "$y"
    wait_for 5 chosen || fail "the choice did not reach the main window"
}
# The menus have closed ("Критерий" is no longer lit) and the goal line has
# changed: an open menu over the goal line changes its picture too.
chosen() { ! differs menu_title "${menu_title[@]}" && differs main_goal "${goal_line[@]}"; }

choose_british_goal 1
click $((mx + 92)) $((my + 69)) # ОК
# The calculation window: the program's other window.
calc_window() { windows "$program_pid" | awk -F'\t' -v c="$main" '$1 != c'; }
calc_window_shown() { [ -n "$(calc_window)" ]; }
wait_for 10 calc_window_shown || fail "ОК did not show the calculation window"
IFS=$'\t' read -r forma2 _ _ _ _ _ fw fh ffloating _ < <(calc_window)
place "$forma2" 500 40
fx=500 fy=40
focused() { window_of "$1" | awk -F'\t' '$2 == "True"' | grep -q .; }
click $((fx + 200)) $((fy + 220))
wait_for 5 focused "$forma2" || fail "the calculation window did not take the focus"
forma2_goal=("$fx" "$((fy + 4))" "$fw" 20)
grab first_goal "${forma2_goal[@]}"

# The calculation window is active; the user chooses another goal with the
# mouse in the inactive main window, then clicks the calculation window.
choose_british_goal 2
grab before_click "${forma2_goal[@]}"
cmp -s "$run/first_goal.png" "$run/before_click.png" ||
    fail "the calculation window changed its goal line before it was activated again"
click $((fx + 200)) $((fy + 220))
wait_for 5 focused "$forma2" || fail "the calculation window did not take the focus"
wait_for 5 differs first_goal "${forma2_goal[@]}" ||
    fail "the calculation window kept its old goal line after it was activated again"
cp "$run/now.png" "$run/after_click.png"
# The goal line it shows is the one a plain switch from the main window writes.
click $((mx + 200)) $((my + 50))
wait_for 5 focused "$main" || fail "the main window did not take the focus"
click $((fx + 200)) $((fy + 220))
wait_for 5 focused "$forma2" || fail "the calculation window did not take the focus"
wait_for 5 differs first_goal "${forma2_goal[@]}" || fail "the goal line did not follow a plain switch"
cmp -s "$run/after_click.png" "$run/now.png" || fail "the goal line differs from the one a plain switch writes"
echo "the calculation window took the new goal when it was clicked again, and not before"
# ОК brings the open window to the front with the goal chosen last.
cp "$run/now.png" "$run/second_goal.png"
choose_british_goal 3
click $((mx + 92)) $((my + 69))
wait_for 5 focused "$forma2" || fail "ОК did not bring the calculation window to the front"
wait_for 5 differs second_goal "${forma2_goal[@]}" || fail "ОК brought the calculation window up with its old goal"
echo "ОК brought the open calculation window up with the goal chosen last"
in_session grim "$run/screen.png"
mkdir -p "$pictures"
cp "$run/screen.png" "$pictures/wayland.png"
fixed_size "$main" "$mw" "$mh" "$floating" "the main window"
fixed_size "$forma2" "$fw" "$fh" "$ffloating" "the calculation window"
kill -9 "$program_pid"
program_pid=

# 3. Starts and closes: the compositor asks the window to close, as its close
# box or keyboard shortcut does, and the process must end. Each with the event
# threads slowed (in the sanitizer build ASan is told to let the preloaded
# library come before it). (More of them: LENSCALC_WAYLAND_CYCLES=200.)
cycles=${LENSCALC_WAYLAND_CYCLES:-20}
slowest=0
slowed_line="lenscalc-test: Wayland event thread slowed"
for cycle in $(seq "$cycles"); do
    slowed_before=$(grep -c "$slowed_line" "$work/program.log" || true)
    start_program "LD_PRELOAD=$work/slow_event_thread.so" ASAN_OPTIONS=verify_asan_link_order=0
    sway "[pid=$program_pid] kill"
    start=$(now_us)
    if ! wait_for 10 ended; then
        [ -n "$(windows "$program_pid")" ] && echo "its window is still there"
        if command -v gdb >/dev/null; then
            gdb -batch -p "$program_pid" -ex "thread apply all bt" 2>/dev/null | grep -E '^(#|Thread)' | sed 's/^/  /'
        fi
        fail "start $cycle: the program did not end within 10 s of its window's closing"
    fi
    took=$((($(now_us) - start) / 1000))
    [ "$took" -gt "$slowest" ] && slowest=$took
    program_pid=
    [ "$(grep -c "$slowed_line" "$work/program.log")" -gt "$slowed_before" ] ||
        fail "start $cycle: the event threads were not slowed (does Qt still name them WaylandEventThread?)"
done
echo "$cycles starts and closes with slowed event threads, each ended within $slowest ms"
