#!/usr/bin/env bash
# Builds the Debian package from a build folder as a packager would and checks
# it: its AppStream data validates, lintian finds no error or warning, the
# maintainer comes from the environment (and its absence stops cpack), the
# dependencies were read off the binary, the documents are in place, and the
# program has no run path.
#   check.sh BUILD APP-ID
set -euo pipefail
build=$1 id=$2
here=$(cd "$(dirname "$0")" && pwd)
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
fail() { echo "$*"; exit 1; }

# Without a maintainer, no package.
if (cd "$build" && env -u DEBFULLNAME -u DEBEMAIL cpack -G DEB -B "$out/none" >"$out/none.log" 2>&1); then
    fail "cpack made a package without DEBFULLNAME and DEBEMAIL"
fi
{ grep -q DEBFULLNAME "$out/none.log" && grep -q DEBEMAIL "$out/none.log"; } ||
    { cat "$out/none.log"; fail "cpack stopped without naming DEBFULLNAME and DEBEMAIL"; }

export DEBFULLNAME="Package Test" DEBEMAIL=package-test@example.org
(cd "$build" && cpack -G DEB -B "$out" >"$out/cpack.log" 2>&1) || { cat "$out/cpack.log"; fail "cpack failed"; }
deb=$(ls "$out"/lenscalc_*.deb)

dpkg-deb -x "$deb" "$out/root"
root=$out/root

# Lintian as Debian runs it on uploads, and more; an error or a warning fails,
# as do the notes of a missing hardening flag or an unneeded section. Lintian's
# one warning let through is that appstreamcli 1.0 failed the AppStream data
# (lintian 2.116 does not ask it), and only once the data passes the same
# validation with nothing but the missing homepage lowered: the program has
# none, and lintian cannot be told so.
"$here"/../install/validate_appstream.sh "$root" "$id" || fail "the package's AppStream data does not validate"
lintian --info --display-info --pedantic "$deb" >"$out/lintian.log" 2>&1 || true
grep -v '^running with root privileges' "$out/lintian.log" || true
if grep -E '^(E|W): |^I: .*(hardening-|binary-has-unneeded-section)' "$out/lintian.log" |
    grep -v '^W: lenscalc: appstream-metadata-validation-failed '; then
    fail "lintian objects to $(basename "$deb")"
fi
clean="lintian clean"
if grep -q '^W: lenscalc: appstream-metadata-validation-failed ' "$out/lintian.log"; then
    clean="lintian clean but for the homepage that AppStream 1.0 asks for"
fi

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Maintainer)" = "Package Test <package-test@example.org>" ] || fail "maintainer: $(field Maintainer)"
[ "$(field Section)" = math ] || fail "section: $(field Section)"
depends=$(field Depends)
grep -q 'libqt6widgets6' <<<"$depends" || fail "no Qt dependency: $depends"
if grep -q 'fonts-' <<<"$depends"; then fail "depends on a font package: $depends"; fi

for f in usr/bin/lenscalc usr/share/applications/$id.desktop \
         usr/share/icons/hicolor/64x64/apps/$id.png \
         usr/share/man/man1/lenscalc.1.gz usr/share/man/ru/man1/lenscalc.1.gz \
         usr/share/doc/lenscalc/copyright \
         usr/share/doc/lenscalc/changelog.gz; do
    [ -f "$root/$f" ] || fail "missing from the package: $f"
done
# The changelog parses, names this version first and the maintainer above.
changelog=$(zcat "$root/usr/share/doc/lenscalc/changelog.gz" | dpkg-parsechangelog -l -)
grep -qx "Version: $(field Version)" <<<"$changelog" || fail "changelog does not start at $(field Version)"
grep -qx "Maintainer: $(field Maintainer)" <<<"$changelog" || fail "changelog maintainer"
"$here"/../binary/check.sh installed "$root/usr/bin/lenscalc"
echo "$(basename "$deb"): $clean; Depends: $depends"
