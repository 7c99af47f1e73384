#!/bin/sh
# build_deb.sh OUT_DIR [DPKG_BUILDPACKAGE_ARG...]: builds the source package and, with
# dpkg-buildpackage -us -uc -b, the binary packages from debian/, in a copy of the tree under
# OUT_DIR, so that the results land in OUT_DIR and not beside the clone, then checks them with
# lintian (no errors or warnings).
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

# The source package as well, from the same tree, so that lintian checks debian/ as it would a
# sponsor's upload; then the binary packages.
tar -C "$source" --exclude=./debian --sort=name --mtime="@${SOURCE_DATE_EPOCH:-0}" --owner=0 \
    --group=0 --numeric-owner --transform "s|^\.|quillaro-$version|" \
    -czf "$out/quillaro_$version.orig.tar.gz" .
(cd "$source" && dpkg-source -b . && dpkg-buildpackage -us -uc -b "$@")
for checked in "$out"/quillaro_*.dsc "$out"/quillaro_*.changes; do
    echo "== lintian $checked"
    lintian --display-info --pedantic --fail-on error,warning "$checked"
done
ls "$out"/*.deb
