# shellcheck shell=bash
# Shared by the package checks: a fresh Wine prefix, waiting for a window,
# grabbing the screen. Sourced, not run; needs DISPLAY (tests/with_display.sh).

fail() { echo "FAIL: $*" >&2; exit 1; }

# A new, empty Wine prefix in the given folder, with nothing on WINEPATH: what
# a Windows machine with nothing installed has. However the check ends then,
# a failure or Ctrl-C included, it leaves nothing of Wine running there.
fresh_prefix() {
    export WINEPREFIX=$1 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" WINEPATH=""
    trap 'wineserver -k 2>/dev/null || true' EXIT
    rm -rf "$WINEPREFIX"
    wineboot --init >/dev/null 2>&1
    wineserver -w
}

# Waits until a top-level window with the title is mapped; fails after 60 s.
wait_for_window() {
    local title=$1
    for _ in $(seq 300); do
        if LC_ALL=C.UTF-8 xwininfo -root -tree 2>/dev/null | grep -F "\"$title\"" >/dev/null; then
            return 0
        fi
        sleep 0.2
    done
    fail "no window \"$title\" within 60 s"
}

# The whole virtual screen as a PNG, once something is drawn on it (a window
# is mapped before it is painted); fails after 30 s of a blank screen.
grab_screen() {
    mkdir -p "$(dirname "$1")"
    for _ in $(seq 150); do
        xwd -root -silent | xwdtopnm 2>/dev/null >"$1.pnm"
        if [ "$(ppmhist -noheader "$1.pnm" | wc -l)" -gt 8 ]; then
            pnmtopng "$1.pnm" >"$1"
            rm -f "$1.pnm"
            return 0
        fi
        sleep 0.2
    done
    fail "nothing drawn on the screen within 30 s"
}
