#!/usr/bin/env bash
# Runs a test's command when what it needs is on this machine; otherwise says
# what to install and exits 77, which CTest reports as skipped. A test never
# disappears because a tool is missing.
#   needs.sh [--skip=REASON] NEED=PACKAGE... -- COMMAND [ARG...]
# NEED is a command on PATH, a file (it has a slash; a pattern such as
# /usr/lib/*/x where the folder differs by machine), or a Python module
# (python3:NAME); PACKAGE is the Debian package that brings it, or the script
# of ours that installs it (scripts/NAME.sh). --skip reports the test skipped
# for a reason of the build, not of the machine. Every test that may be
# skipped is skipped here, so that all say it alike.
set -euo pipefail
skip=''
missing=()
while [ $# -gt 0 ] && [ "$1" != -- ]; do
    case $1 in
        --skip=*) skip=${1#--skip=} ;;
        python3:*=*)
            module=${1%%=*} module=${module#python3:}
            /usr/bin/python3 -c "import $module" 2>/dev/null || missing+=("${1#*=}")
            ;;
        */*=*) compgen -G "${1%%=*}" >/dev/null || missing+=("${1#*=}") ;;
        *=*) command -v "${1%%=*}" >/dev/null || missing+=("${1#*=}") ;;
        *) echo "needs.sh: not NEED=PACKAGE: $1" >&2; exit 2 ;;
    esac
    shift
done
[ $# -gt 0 ] && shift # the --
if [ -n "$skip" ]; then
    echo "skipped: $skip"
    exit 77
fi
if [ ${#missing[@]} -gt 0 ]; then
    mapfile -t packages < <(printf '%s\n' "${missing[@]}" | grep -v '^scripts/' | sort -u)
    mapfile -t installers < <(printf '%s\n' "${missing[@]}" | grep '^scripts/' | sort -u)
    how=()
    [ ${#packages[@]} -eq 0 ] || how+=("apt-get install ${packages[*]}")
    [ ${#installers[@]} -eq 0 ] || how+=("${installers[*]}")
    echo "skipped: this test needs what is missing here; install it with: ${how[0]}${how[1]:+, then ${how[1]}}"
    exit 77
fi
exec "$@"
