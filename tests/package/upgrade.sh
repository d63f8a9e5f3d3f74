#!/usr/bin/env bash
# Installs the package of the previous version, this version's over it, then
# removes it, and checks that nothing of it is left. It changes the machine's
# package database, so it runs only as root or as a user whom sudo lets in
# without asking, and only where no lenscalc package is installed; otherwise
# it reports itself skipped (77).
#   upgrade.sh BUILD_DIR PREVIOUS_VERSION
set -euo pipefail
build=$1
previous=$2
fail() { echo "$*"; exit 1; }
as_root=()
if [ "$(id -u)" -ne 0 ]; then
    sudo -n true 2>/dev/null || { echo "skipped: needs root, or sudo without a password, to install packages"; exit 77; }
    as_root=(sudo -n)
fi
status() { dpkg-query -W -f='${db:Status-Status}' lenscalc 2>/dev/null || true; }
case $(status) in
    "" | not-installed) ;;
    *) echo "skipped: a lenscalc package is installed here ($(status)); not touching it"; exit 77 ;;
esac
out=$(mktemp -d)
cleanup() {
    case $(status) in "" | not-installed) ;; *) dpkg_ --purge lenscalc >/dev/null || true ;; esac
    rm -rf "$out"
}
trap cleanup EXIT
# dpkg, waiting while another process (apt, an other test) holds its lock.
dpkg_() {
    local log=$out/dpkg.log
    for _ in $(seq 120); do
        if "${as_root[@]}" dpkg "$@" >"$log" 2>&1; then cat "$log"; return 0; fi
        grep -q 'lock' "$log" || { cat "$log" >&2; return 1; }
        sleep 1
    done
    cat "$log" >&2
    return 1
}

export DEBFULLNAME="Package Test" DEBEMAIL=package-test@example.org
version=$(cd "$build" && cpack -G DEB -B "$out/new" >"$out/cpack.log" 2>&1 &&
          dpkg-deb -f "$out"/new/lenscalc_*.deb Version) || { cat "$out/cpack.log"; fail "cpack failed"; }
# The previous version: the same program under a lower version number.
dpkg --compare-versions "$previous" lt "$version" || fail "$previous is not older than $version"
(cd "$build" && cpack -G DEB -B "$out/old" -D CPACK_PACKAGE_VERSION="$previous" >"$out/cpack.log" 2>&1) ||
    { cat "$out/cpack.log"; fail "cpack failed for $previous"; }
new=$(ls "$out"/new/lenscalc_*.deb) old=$(ls "$out"/old/lenscalc_*.deb)

dpkg_ -i "$old" >/dev/null
[ "$(dpkg-query -W -f='${Version}' lenscalc)" = "$previous" ] || fail "$previous is not installed"
dpkg_ -i "$new" >/dev/null
[ "$(dpkg-query -W -f='${Version} ${db:Status-Status}' lenscalc)" = "$version installed" ] ||
    fail "the upgrade to $version did not take: $(dpkg-query -W -f='${Version} ${db:Status-Status}' lenscalc)"
files=$(dpkg -L lenscalc)
while read -r f; do
    [ -e "$f" ] || fail "after the upgrade, $f is missing"
done <<<"$files"
if ldd /usr/bin/lenscalc | grep 'not found'; then fail "the installed program misses a library"; fi

dpkg_ -r lenscalc >/dev/null
case $(status) in
    "" | not-installed) ;;
    *) fail "after removal the package is still known: $(status)" ;;
esac
left=()
while read -r f; do
    # Shared folders (/usr/share/icons/hicolor/...) stay for other packages.
    if [ -d "$f" ]; then
        [[ $f == */lenscalc ]] && [ -e "$f" ] && left+=("$f")
    elif [ -e "$f" ] || [ -L "$f" ]; then
        left+=("$f")
    fi
done <<<"$files"
[ ${#left[@]} -eq 0 ] || fail "left after removal: ${left[*]}"
echo "installed $previous, upgraded to $version, removed: nothing left"
