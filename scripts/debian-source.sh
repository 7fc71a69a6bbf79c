#!/usr/bin/env bash
# Fetches and unpacks Debian source packages, for a library a build must compile itself.
#
#   bash scripts/debian-source.sh FOLDER PACKAGE...
#
# Each package is unpacked (Debian's patches applied) into FOLDER/PACKAGE-VERSION. When apt has no
# source entries yet, they are added beside its entries for Debian's own archive: the same archive,
# suites and components, so the sources are those of the installed binary packages.
set -euo pipefail
folder="$1"
shift
as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }

if ! command -v dpkg-source >/dev/null; then # what unpacks a source package
    as_root apt-get update -qq
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends dpkg-dev
fi
if ! apt-cache showsrc "$1" 2>/dev/null | grep -q '^Version:'; then
    entries="$(mktemp)"
    # Every "Types: deb" stanza signed by Debian's archive key, again as "Types: deb-src".
    for list in /etc/apt/sources.list.d/*.sources; do
        awk 'BEGIN { RS = ""; ORS = "\n\n" }
             /Types:[ \t]*deb([ \t\n]|$)/ && /debian-archive-keyring/ { sub(/Types:[ \t]*deb/, "Types: deb-src"); print }' "$list" >>"$entries"
    done
    [ -s "$entries" ] || { echo "debian-source.sh: apt has no entries for Debian's archive" >&2; exit 1; }
    as_root install -m 644 "$entries" /etc/apt/sources.list.d/xianxia-debian-src.sources
    rm -f "$entries"
    as_root apt-get update -qq
fi
mkdir -p "$folder"
(cd "$folder" && apt-get source -qq "$@")
