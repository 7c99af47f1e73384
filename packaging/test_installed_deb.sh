#!/usr/bin/env bash
# test_installed_deb.sh OUT_DIR: the Debian package as a user gets it. autopkgtest installs the
# package of OUT_DIR on this machine (its null runner) and runs debian/tests/, which starts the
# driver and the window from /usr/bin; then the package is removed and nothing may be left.
set -euo pipefail
out=$1
debs=("$out"/quillaro_*.deb)
sources=("$out"/quillaro-*/)
if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ] || [ ! -d "${sources[0]}" ]; then
    echo "expected one package and its source tree in $out, found: ${debs[*]} ${sources[*]}" >&2
    exit 1
fi
sudo=$([ "$(id -u)" = 0 ] || echo sudo)
[ -z "$sudo" ] || echo "autopkgtest and apt-get run with sudo (it may ask for your password)"

remove() { $sudo env DEBIAN_FRONTEND=noninteractive apt-get remove --purge -y quillaro >/dev/null; }
trap remove EXIT
status=0
$sudo autopkgtest "${debs[0]}" "${sources[0]}" -- null || status=$?
# 2 is autopkgtest's "at least one test skipped"; nothing may be skipped.
if [ "$status" -ne 0 ]; then
    echo "autopkgtest failed with status $status" >&2
    exit 1
fi

trap - EXIT
remove
if [ -e /usr/bin/quillaro ] || [ -e /usr/bin/quillaro-keys ]; then
    echo "the programs are still there after the package's removal" >&2
    exit 1
fi
echo "== the package installs, runs and removes cleanly"
