#!/usr/bin/env bash
# The installer as a user meets it, once it matches the checksum beside it,
# in a fresh Wine prefix, with the program
# always started from its Start-menu shortcut:
# - an older version installed silently, then this one's wizard walked with
#   the keyboard and cancelled on its last page: the older copy still works;
# - the wizard walked to its end: this version replaces the older one;
# - the uninstaller started from its shortcut: nothing of the program is left;
# - the same upgrade, a reinstall of the same version and the removal silently
#   (/S), as an administrator deploys it, and once over an older copy whose
#   folder was deleted by hand.
# Every page is saved in screenshots/installer-*.png.
# Usage: check_installer.sh <build folder> <program title> <version> <older version> <package name>
# with the uninstaller's name and its Start-menu entry's in LENSCALC_UNINSTALLER
# and LENSCALC_UNINSTALL_ENTRY.
set -euo pipefail
build=$(cd "$1" && pwd)
title=$2
version=$3
older=$4
package=$5
. "$(dirname "$0")/check-common.sh"

installer=$build/$package.exe
[ -f "$installer" ] || fail "no $installer: run cpack -G NSIS"
(cd "$build" && sha256sum --quiet --check "$(basename "$installer").sha256") ||
    fail "the installer does not match its checksum file"
work=$build/check-installer
shots=$build/screenshots
rm -rf "$work" "$shots"/installer-*.png
mkdir -p "$work" "$shots"
# The same package under an older version number stands in for the last release.
old_package=${package/"$version"/"$older"}
(cd "$build" && cpack -G NSIS -R "$older" -B "$work/old" -D CPACK_PACKAGE_FILE_NAME="$old_package" \
    >"$work/old.log") || { cat "$work/old.log"; fail "could not make the older installer"; }
old=$work/old/$old_package.exe
fresh_prefix "$work/prefix"
export LANG=ru_RU.UTF-8 LC_ALL=ru_RU.UTF-8

key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\lenscalc'
start_menu='C:\ProgramData\Microsoft\Windows\Start Menu\Programs'
folder=$WINEPREFIX/drive_c/Program\ Files/lenscalc
unix_path() { printf '%s' "$1" | sed 's|^[Cc]:\\|'"$WINEPREFIX"'/drive_c/|; s|\\|/|g'; }
programs=$(unix_path "$start_menu")
program_link="$start_menu\\$title\\$title.lnk"
uninstall_link="$start_menu\\$title\\$LENSCALC_UNINSTALL_ENTRY.lnk"
# A value of the program's entry in the installed programs list.
shown() {
    rm -f "$work/entry.reg"
    wine reg export "$key" "$work/entry.reg" /y >/dev/null 2>&1 || return 0
    iconv -f UTF-16 -t UTF-8 "$work/entry.reg" | tr -d '\r' | sed -n "s/^\"$1\"=\"\(.*\)\"\$/\1/p"
}
shown_version() { shown DisplayVersion; }
# A number of the entry (a REG_DWORD), in decimal.
shown_number() {
    rm -f "$work/entry.reg"
    wine reg export "$key" "$work/entry.reg" /y >/dev/null 2>&1 || return 0
    local hex
    hex=$(iconv -f UTF-16 -t UTF-8 "$work/entry.reg" | tr -d '\r' | sed -n "s/^\"$1\"=dword:\([0-9a-f]*\)\$/\1/p")
    [ -z "$hex" ] || echo $((16#$hex))
}
entries() { wine reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall' 2>/dev/null |
            tr -d '\r' | grep -ci 'lenscalc' || true; }

# Every shortcut the installer made leads to a file that is there, and the
# program's own shortcut starts the program.
check_shortcuts() {
    local link target count=0
    [ -f "$(unix_path "$program_link")" ] || fail "no Start-menu entry \"$program_link\""
    [ -f "$(unix_path "$uninstall_link")" ] || fail "no Start-menu entry \"$uninstall_link\""
    while IFS= read -r -d '' link; do
        target=$(lnkinfo "$link" | sed -n 's/^\tLocal path\t*: //p')
        [ -n "$target" ] || fail "the shortcut $link names no file"
        [ -f "$(unix_path "$target")" ] || fail "the shortcut $link leads to $target, which is not there"
        count=$((count + 1))
    done < <(find "$programs" -name '*.lnk' -print0)
    [ "$count" -eq 2 ] || fail "$count shortcuts instead of the program's and the uninstaller's"
}
start_from_shortcut() {
    wine start "$program_link" || fail "\"wine start $program_link\" failed"
    wait_for_window "$title"
    [ -z "${1:-}" ] || grab_screen "$shots/$1"
    wineserver -k
    wineserver -w
}

# The wizard, walked with the keyboard as a user can: a key, then the next
# page, saved once it is drawn and holds still.
screen() { xwd -root -silent 2>/dev/null | xwdtopnm 2>/dev/null; }
# Two pictures of the screen differ by more than a blinking caret.
differ() { [ "$(cmp -l "$1" "$2" 2>/dev/null | head -301 | wc -l)" -gt 300 ]; }
# Waits for the screen to differ from the PNM $1 and then hold still for a
# second, and saves it as the page $2; gives up after $3 (default 60) seconds.
wait_for_page() {
    local before=$1 name=$2 still=0
    for _ in $(seq $((${3:-60} * 5))); do
        screen >"$work/now.pnm"
        if [ ! -s "$work/now.pnm" ] || ! differ "$work/now.pnm" "$before"; then
            still=0
        elif ! differ "$work/now.pnm" "$work/last.pnm"; then
            still=$((still + 1))
            if [ "$still" -ge 5 ]; then
                pnmtopng "$work/now.pnm" >"$shots/installer-$name.png"
                mv "$work/now.pnm" "$work/page.pnm"
                return 0
            fi
        else
            still=0
        fi
        mv "$work/now.pnm" "$work/last.pnm"
        sleep 0.2
    done
    return 1
}
first_page() {
    local name=$1
    shift
    screen >"$work/page.pnm"
    "$@" &
    pid=$!
    wait_for_page "$work/page.pnm" "$name" || fail "no window \"$name\" within 60 s"
}
key() { xdotool key "$1"; }
# Runs a command with Wine's trace of every text a window or control is given,
# into the file $1: what the wizard shows, read as text.
traced() {
    local log=$1
    shift
    WINEDEBUG=-all,+win "$@" 2>"$log"
}
# The texts of such a trace, decoded, as the user reads them (without the
# keyboard shortcuts' "&"): one a line. Wine cuts a long text after about 60
# letters ("..."): a check looks for the start of one.
texts_of() {
    sed -n 's/^.*:trace:win:set_window_text L"\(.*\)"\(\.\.\.\)\{0,1\}$/\1/p' "$1" |
        perl -CS -pe 's/\\(\\|n|r|[0-9a-fA-F]{4})/$1 eq "\\" ? "\\" : $1 eq "n" ? " " : $1 eq "r" ? "" : chr(hex($1))/ge; s/&(.)/$1/g'
}
# The wizard showed the text (a fixed string) on one of its windows.
showed() { texts_of "$1" | grep -qF -- "$2"; }
press() {
    cp "$work/page.pnm" "$work/before.pnm"
    key "$1"
    wait_for_page "$work/before.pnm" "$2" || fail "$1 did not lead to the page \"$2\" within 60 s"
}
wait_until_ended() {
    for _ in $(seq 300); do
        kill -0 "$1" 2>/dev/null || { wineserver -w; return 0; }
        sleep 0.2
    done
    fail "$2 did not end within 60 s"
}
wait_for_windows() {
    for _ in $(seq 300); do
        [ "$(LC_ALL=C.UTF-8 xwininfo -root -tree | grep -cF "\"$1")" -ge "$2" ] && return 0
        sleep 0.2
    done
    fail "not $2 windows \"$1\" within 60 s"
}

# The pictures the wizard shows, as it unpacked them into its temporary
# folder: the program's own, and none of NSIS's stock ones.
check_pictures() {
    local folder f stock
    folder=$(find "$WINEPREFIX/drive_c" -name modern-wizard.bmp -printf '%T@ %h\n' |
        sort -n | tail -1 | cut -d' ' -f2-)
    [ -n "$folder" ] || fail "the wizard's pictures are not in its temporary folder"
    for f in "$folder/modern-wizard.bmp" "$folder/modern-header.bmp"; do
        [ -f "$f" ] || fail "the wizard has no $(basename "$f")"
        for stock in /usr/share/nsis/Contrib/Graphics/*/*.bmp; do
            if cmp -s "$f" "$stock"; then
                fail "the wizard shows NSIS's own picture ${stock#/usr/share/nsis/Contrib/Graphics/}"
            fi
        done
    done
    cmp -s "$folder/modern-wizard.bmp" "$build/nsis/wizard.bmp" ||
        fail "the welcome page's picture is not the program's (nsis/wizard.bmp)"
    cmp -s "$folder/modern-header.bmp" "$build/nsis/header.bmp" ||
        fail "the pages' header picture is not the program's (nsis/header.bmp)"
    echo "the wizard shows the program's own pictures, none of NSIS's"
}

# --- the older version, then this version's wizard cancelled: the older stays
wine "$old" /S || fail "$older did not install silently"
wineserver -w
[ "$(shown_version)" = "$older" ] || fail "the older version did not install"
start_from_shortcut
check_shortcuts

first_page 01-installed-already traced "$work/cancel.trace" wine "$installer"
press Return 02-welcome
check_pictures
press Return 03-licence
press Return 04-folder
press Return 05-start-menu
key Escape
wait_for_windows "Установка «$title»" 2 # the question whether to cancel
# NSIS's own question, the program in quotes (Wine's trace cuts it after
# about 60 letters, as it cuts every long text).
showed "$work/cancel.trace" "Вы действительно хотите отменить установку «" ||
    fail "Escape does not ask whether to cancel the install of «$title»"
key Return # "Да"
wait_until_ended "$pid" "the cancelled installer"
[ "$(shown_version)" = "$older" ] || fail "after the cancelled wizard the programs list does not show $older"
start_from_shortcut
check_shortcuts
echo "the wizard cancelled on its last page left $older working"

# --- the wizard to its end: this version replaces the older one --------------
first_page 06-installed-already-again traced "$work/upgrade.trace" wine "$installer"
press Return 07-welcome
press Return 08-licence
press Return 09-folder
# The folder box holds the focus and its whole text selected: copied as a
# user can, it shows the folder as Windows writes it, without a trailing
# backslash.
key ctrl+c
shown_folder=""
for _ in $(seq 50); do
    shown_folder=$(xclip -o -selection clipboard 2>/dev/null || true)
    [ -n "$shown_folder" ] && break
    sleep 0.2
done
[ "$shown_folder" = 'C:\Program Files\lenscalc' ] ||
    fail "the folder page shows \"$shown_folder\" instead of C:\\Program Files\\lenscalc"
press Return 10-start-menu
cp "$work/page.pnm" "$work/before.pnm"
key Return # "Установить"
for _ in $(seq 300); do [ "$(shown_version)" = "$version" ] && break; sleep 0.2; done
wait_for_page "$work/before.pnm" 11-finish || fail "no finish page after the install"
key Return # "Готово", with "Запустить программу" ticked
wait_for_window "$title"
grab_screen "$shots/installer-12-started-from-finish-page.png"
wineserver -k # the program it started, so that the installer's end can be awaited
wait_until_ended "$pid" "the installer"
[ "$(shown_version)" = "$version" ] || fail "the installed programs list does not show $version"
[ "$(entries)" = 1 ] || fail "more than one entry in the installed programs list"
{ [ -f "$folder/lenscalc.exe" ] && [ -f "$folder/platforms/qwindows.dll" ]; } || fail "program files missing"
[ "$(shown DisplayName)" = "$title" ] || fail "the installed programs list names \"$(shown DisplayName)\""
[ "$(shown DisplayIcon)" = 'C:\\Program Files\\lenscalc\\lenscalc.exe' ] || fail "no icon in the programs list"
[ -n "$(shown Publisher)" ] || fail "the installed programs list names no publisher"
# The wizard only installs and removes: the list offers no "Изменить" or
# "Восстановить", which would only remove it.
{ [ "$(shown_number NoModify)" = 1 ] && [ "$(shown_number NoRepair)" = 1 ]; } ||
    fail "the installed programs list offers to change or repair the program"
installed_kib=$(du -sk "$folder" | cut -f1)
size=$(shown_number EstimatedSize)
{ [ -n "$size" ] && [ "$size" -ge $((installed_kib * 9 / 10)) ] && [ "$size" -le $((installed_kib * 11 / 10)) ]; } ||
    fail "the installed programs list gives the size as \"$size\" KiB; the folder holds $installed_kib KiB"
start_from_shortcut lenscalc-installed.png
check_shortcuts
# What the wizard said on its way, from the trace of its texts.
showed "$work/upgrade.trace" "Программа «$title» версии $older" || fail "the wizard did not name the installed $older"
showed "$work/upgrade.trace" "Удаление версии $older" || fail "the upgrade's details do not say \"Удаление версии $older\""
showed "$work/upgrade.trace" "Запустить программу" || fail "the finish page offers no \"Запустить программу\""
# The terms grant nothing: the licence page goes on with "Далее", as every page.
! showed "$work/upgrade.trace" "Принимаю" || fail "the licence page asks the user to accept terms that grant nothing"
showed "$work/upgrade.trace" "Условия использования" || fail "the licence page is not headed \"Условия использования\""
echo "the wizard replaced $older with $version, started it from its last page, and it starts from its shortcut"

# --- the same version again: the wizard asks to reinstall ---------------------
rm "$folder/lenscalc.exe" # a copy the user has damaged
first_page 13-reinstall traced "$work/reinstall.trace" wine "$installer"
showed "$work/reinstall.trace" "Переустановить программу «$title»" ||
    fail "over the same version the wizard does not offer to reinstall"
! showed "$work/reinstall.trace" "Программа «$title» версии" || fail "over the same version the wizard offers $version instead of $version"
press Return 14-reinstall-welcome
press Return 15-reinstall-licence
press Return 16-reinstall-folder
press Return 17-reinstall-start-menu
cp "$work/page.pnm" "$work/before.pnm"
key Return # "Установить"
for _ in $(seq 300); do [ -f "$folder/lenscalc.exe" ] && break; sleep 0.2; done
wait_for_page "$work/before.pnm" 18-reinstall-finish || fail "no finish page after the reinstall"
key space # "Запустить программу" unticked
key Return
wait_until_ended "$pid" "the reinstalling installer"
[ "$(entries)" = 1 ] || fail "more than one entry in the installed programs list after the reinstall"
start_from_shortcut
check_shortcuts
echo "over $version the wizard offered to reinstall it, and the reinstalled copy starts"

# --- the uninstaller from its shortcut ---------------------------------------
nothing_left() {
    [ ! -e "$folder" ] || { find "$folder"; fail "files left in Program Files"; }
    [ -z "$(find "$programs" -iname '*lenscalc*' -o -iname '*объектив*')" ] || fail "Start-menu entries left"
    [ "$(entries)" = 0 ] || fail "the installed programs list still shows the program"
    ! wine reg query 'HKLM\Software\lenscalc' >/dev/null 2>&1 || fail "registry key HKLM\\Software\\lenscalc left"
}
first_page 19-uninstall-confirm wine start "$uninstall_link"
press Return 20-uninstall-finish
key Return
wineserver -w
nothing_left
echo "the uninstaller from its shortcut left nothing"

# --- the same silently --------------------------------------------------------
wine "$old" /S || fail "$older did not install silently"
wineserver -w
wine "$installer" /S || fail "the silent upgrade to $version failed"
wineserver -w
[ "$(shown_version)" = "$version" ] || fail "the silent upgrade does not show $version"
[ "$(entries)" = 1 ] || fail "more than one entry in the installed programs list after the silent upgrade"
start_from_shortcut
check_shortcuts
# The same version again, silently, over a damaged copy: as the wizard does,
# it installs anew.
rm "$folder/lenscalc.exe"
wine "$installer" /S || fail "the silent reinstall of $version failed"
wineserver -w
[ -f "$folder/lenscalc.exe" ] || fail "installed silently over the same version, $version put no lenscalc.exe back"
[ "$(entries)" = 1 ] || fail "more than one entry in the installed programs list after the silent reinstall"
start_from_shortcut
check_shortcuts
wine "C:\\Program Files\\lenscalc\\$LENSCALC_UNINSTALLER" /S
wineserver -w
nothing_left

# --- in a folder of the user's choice: the upgrade stays there --------------
# (NSIS takes /D= unquoted, so the folder has no blank.)
chosen='C:\Tools\Калькулятор'
wine "$old" /S "/D=$chosen" || fail "$older did not install silently into $chosen"
wineserver -w
wine "$installer" /S || fail "the silent upgrade of the copy in $chosen failed"
wineserver -w
[ -f "$(unix_path "$chosen")/lenscalc.exe" ] || fail "the upgrade left no program in $chosen"
[ ! -e "$folder" ] || fail "the upgrade of the copy in $chosen moved it to Program Files"
[ "$(shown_version)" = "$version" ] || fail "the upgrade in $chosen does not show $version"
wine "$chosen\\$LENSCALC_UNINSTALLER" /S
wineserver -w
[ ! -e "$(unix_path "$chosen")" ] || fail "the uninstaller left $chosen"
nothing_left

# --- over an entry whose folder was deleted by hand ---------------------------
wine "$old" /S || fail "$older did not install silently"
wineserver -w
rm -rf "$folder"
wine "$installer" /S || fail "over an entry whose folder is gone, the installer gave up"
wineserver -w
[ "$(shown_version)" = "$version" ] || fail "over an entry whose folder is gone, $version did not install"
start_from_shortcut
check_shortcuts
wine "C:\\Program Files\\lenscalc\\$LENSCALC_UNINSTALLER" /S
wineserver -w
nothing_left
echo "installed $older, cancelled and finished the wizard of $version, uninstalled, the same silently (and reinstalled), in a folder of the user's choice, over a deleted folder: as expected"
