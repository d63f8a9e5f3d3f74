#!/usr/bin/env bash
# Builds the calculator (installing what it needs) and starts it.
set -euo pipefail
cd "$(dirname "$0")"
. scripts/setup.sh

# Nothing to show it on: say so before installing or building anything.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    say "no display (DISPLAY and WAYLAND_DISPLAY are unset): start it on one, or try: xvfb-run -a ./run.sh"
    exit 1
fi
ensure_packages "${BUILD_PACKAGES[@]}"
build_preset default program
say "starting build/app/lenscalc"
exec build/app/lenscalc "$@"
