#!/bin/sh
# build_deb.sh OUT_DIR [DPKG_BUILDPACKAGE_ARG...]: builds the binary packages from debian/ with
# dpkg-buildpackage -us -uc -b in a copy of the tree under OUT_DIR, so that the results land in
# OUT_DIR and not beside the clone, then checks them with lintian (no errors or warnings).
# SOURCE_DATE_EPOCH is the last commit's time unless set, so that a rebuild of a commit gives
# the same bytes; DEB_BUILD_OPTIONS passes through (nocheck leaves the suites out).
set -eu
out=$1
shift
root=$(cd "$(dirname "$0")/.." && pwd)
version=$(sed -n '1s/^quillaro (\([^-)]*\)-[^)]*).*/\1/p' "$root/debian/changelog")
if [ -z "${SOURCE_DATE_EPOCH:-}" ] && git -C "$root" rev-parse HEAD >/dev/null 2>&1; then
    SOURCE_DATE_EPOCH=$(git -C "$root" log -1 --format=%ct)
    export SOURCE_DATE_EPOCH
fi

rm -rf "$out"
source="$out/quillaro-$version"
mkdir -p "$source"
# The tracked files and the new ones not yet added, as they are in the working tree.
(cd "$root" && git ls-files -z --cached --others --exclude-standard |
    xargs -0 cp --parents -P -t "$source" 2>/dev/null) ||
    (cd "$root" && tar --exclude='./build*' --exclude=./.git -cf - . | tar -xf - -C "$source")

(cd "$source" && dpkg-buildpackage -us -uc -b "$@")
changes=$(ls "$out"/quillaro_*.changes)
echo "== lintian $changes"
lintian --display-info --pedantic --fail-on error,warning "$changes"
ls "$out"/*.deb
