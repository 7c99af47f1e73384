#!/bin/sh
# check_reproducible.sh OUT_DIR: builds the Debian packages twice from the same tree, in folders
# of different names and depths under OUT_DIR (without the suites: they change no package), and
# fails unless every .deb is the same, byte for byte. SOURCE_DATE_EPOCH comes from the commit.
set -eu
out=$1
root=$(cd "$(dirname "$0")/.." && pwd)
rm -rf "$out"
mkdir -p "$out"
for build in first second/deeper; do
    log="$out/$(basename "$build").log"
    DEB_BUILD_OPTIONS="nocheck ${DEB_BUILD_OPTIONS:-}" "$root/tools/build_deb.sh" "$out/$build" \
        >"$log" 2>&1 || { tail -n 40 "$log" >&2; exit 1; }
done
status=0
for deb in "$out"/first/*.deb; do
    name=$(basename "$deb")
    if cmp -s "$deb" "$out/second/deeper/$name"; then
        echo "same: $name"
    else
        echo "DIFFERENT: $name (compare the two with diffoscope)" >&2
        status=1
    fi
done
exit $status
