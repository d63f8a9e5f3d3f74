#!/usr/bin/env bash
# Validates the AppStream data of an installed tree as strictly as both
# generations of the validators allow (appstreamcli 0.16 on Debian 12, 1.0 on
# Debian 13, and appstream-util): appstreamcli's validate-tree, as lintian runs
# it, with its pedantic hints, where every note of every severity fails but
# these three:
#   - cid-contains-uppercase-letter, a pedantic hint: the ID is the desktop
#     file's name and the Wayland app id, which an installed copy is known by
#     and so must keep;
#   - url-homepage-missing: the program has no homepage. appstreamcli 1.0
#     warns of that, and lets exactly that warning (among a few) be lowered
#     for a component that has none; 0.16 never warns of it, and refuses to
#     lower a warning it does not know;
#   - unknown-tag developer: appstreamcli 0.16 predates the <developer>
#     element that 1.0 asks for instead of <developer_name>; it notes the
#     element as unknown and passes.
# appstream-util only in its relaxed mode: its normal one wants a homepage too.
#   validate_appstream.sh ROOT APP-ID
set -euo pipefail
root=$1 id=$2
metainfo=$root/usr/share/metainfo/$id.metainfo.xml
[ -f "$metainfo" ] || { echo "no AppStream data: $metainfo"; exit 1; }

validate() { appstreamcli validate-tree --pedantic --no-net --no-color "$@" "$root" 2>&1; }
lower=(--override=url-homepage-missing=info)
if grep -q "'url-homepage-missing' is not recognized" <<<"$(validate "${lower[@]}" || true)"; then
    lower=()
fi
report=$(validate "${lower[@]}") || { echo "$report"; exit 1; }
grep -qxF "$id.metainfo.xml" <<<"$report" || { echo "$report"; echo "appstreamcli did not read $metainfo"; exit 1; }
rid=${id//./\\.}
allowed=("^ *P: $rid:[0-9]+: cid-contains-uppercase-letter $rid\$"
         "^ *I: $rid:~: url-homepage-missing\$"
         "^ *I: $rid:[0-9]+: unknown-tag developer\$")
if grep -E '^ *[EWIP]: ' <<<"$report" | grep -Ev -f <(printf '%s\n' "${allowed[@]}"); then
    echo "appstreamcli $(appstreamcli --version | grep -o '[0-9.]*$') objects to the AppStream data, as above"
    exit 1
fi
appstream-util validate-relax --nonet "$metainfo" >/dev/null || appstream-util validate-relax --nonet "$metainfo"
