#!/usr/bin/env bash
# run.sh and test.sh as a fresh machine meets them while an unattended upgrade
# holds apt's locks: each apt step waits for the lock and says once that it
# waits, shows one line when it succeeds, and apt's own output when it fails.
# apt runs on a private, empty set of folders (APT_CONFIG), so the machine's
# own apt is neither locked nor changed.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# As root: as a user, apt goes through sudo, which drops APT_CONFIG. A user whom
# sudo lets in without asking runs the whole test through it.
if [ "$(id -u)" -ne 0 ]; then
    sudo -n true 2>/dev/null && exec sudo -n "$0" "$@"
    echo "skipped: needs root, or sudo without a password"
    exit 77
fi
fail() { echo "FAIL: $*" >&2; exit 1; }

work=$(mktemp -d)
holder=""
trap '[ -z "$holder" ] || kill "$holder" 2>/dev/null; rm -rf "$work"' EXIT
mkdir -p "$work/dpkg/updates" "$work/lists/partial" "$work/archives/partial" "$work/cache" "$work/parts"
touch "$work/dpkg/status" "$work/sources.list"
cat >"$work/apt.conf" <<CONF
Dir::State::status "$work/dpkg/status";
Dir::State::Lists "$work/lists";
Dir::Cache "$work/cache";
Dir::Cache::Archives "$work/archives";
Dir::Etc::SourceList "$work/sources.list";
Dir::Etc::SourceParts "$work/parts";
CONF
export APT_CONFIG=$work/apt.conf

# Holds a lock as apt and dpkg take it (fcntl) for the given seconds, in the
# background; returns once it is held.
hold() {
    python3 -c '
import fcntl, sys, time
f = open(sys.argv[1], "w")
fcntl.lockf(f, fcntl.LOCK_EX)
print("held", flush=True)
time.sleep(float(sys.argv[2]))' "$1" "$2" >"$work/held" &
    holder=$!
    while ! grep -q held "$work/held" 2>/dev/null; do sleep 0.05; done
}

# A Russian user's machine, where apt speaks Russian: the locale is made here
# from the locales' sources, so that the machine need not have it.
mkdir "$work/locale"
localedef -i ru_RU -f UTF-8 "$work/locale/ru_RU.UTF-8"
russian=(LOCPATH="$work/locale" LANG=ru_RU.UTF-8 LANGUAGE=ru)

# Runs one step of scripts/setup.sh, on a Russian machine when $language says
# so; its output in $work/out, its status in $?.
language=""
step() {
    (cd "$here/../.." && { [ "$language" != russian ] || export "${russian[@]}"; } &&
        . scripts/setup.sh && apt_step --as-root "$@") >"$work/out" 2>&1
}

# Unlocked, a step is one line.
step "checking the packages" check || { cat "$work/out"; fail "apt-get check failed"; }
[ "$(cat "$work/out")" = "==> checking the packages" ] ||
    { cat "$work/out"; fail "a step that succeeds shows more than its one line"; }

# dpkg's locks (the front end's, which apt takes first, and dpkg's own), the
# lists' lock, and dpkg's again on a Russian machine: the step waits, says so
# once, naming the holder, and succeeds once the lock is let go. The lock is
# let go 3 s after the step has said that it waits (past its next try, 2 s
# later), not after a fixed time: on a busy machine apt may take longer than
# that to start.
for case in "dpkg/lock-frontend check" "dpkg/lock check" "lists/lock update" "dpkg/lock-frontend check russian"; do
    read -r lock command language <<<"$case"
    file=$work/$lock
    hold "$file" 600
    if [ "$language" = russian ]; then
        # apt must speak Russian here, or this case shows nothing.
        env "${russian[@]}" apt-get -q "$command" >"$work/out" 2>&1 || true
        if ! grep -q '^E: ' "$work/out" || grep -q 'Could not get lock' "$work/out"; then
            cat "$work/out"
            fail "apt does not speak Russian in ${russian[*]}"
        fi
    fi
    : >"$work/out"
    (for _ in $(seq 600); do
         grep -q 'waiting for another package manager' "$work/out" 2>/dev/null && sleep 3 && break
         sleep 0.1
     done
     kill "$holder" 2>/dev/null) &
    start=$SECONDS
    step "apt-get $command" "$command" || { cat "$work/out"; fail "apt-get $command${language:+ ($language)} did not wait for $file"; }
    wait "$holder" 2>/dev/null || true
    holder=""
    [ $((SECONDS - start)) -ge 3 ] || fail "apt-get $command${language:+ ($language)} did not wait for $file"
    [ "$(grep -c 'waiting for another package manager to finish (held by process [0-9]* (python3))' "$work/out")" = 1 ] ||
        { cat "$work/out"; fail "apt-get $command${language:+ ($language)} did not say once, naming the process, that it waits for $file"; }
done
language=""

# A step that fails shows apt's own words and says that it failed.
if step "installing a package that does not exist" install -y lenscalc-no-such-package; then
    fail "a failed apt-get install passed"
fi
{ grep -q 'Unable to locate package lenscalc-no-such-package' "$work/out" && grep -q '^==> failed' "$work/out"; } ||
    { cat "$work/out"; fail "a failed step did not show apt's output and say that it failed"; }
echo "apt steps: one line each, waiting for dpkg's and the lists' locks (also with apt in Russian), apt's output on failure"
