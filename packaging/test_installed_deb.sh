#!/usr/bin/env bash
# The Debian package as a user gets it: installs build-deb's package with apt-get, runs both
# programs from /usr/bin, checks it with lintian, and removes it again.
set -euo pipefail
cd "$(dirname "$0")/.."

debs=(build-deb/quillaro_*.deb)
if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ]; then
    echo "expected one package in build-deb/, found: ${debs[*]}" >&2
    exit 1
fi
deb=${debs[0]}
sudo=$([ "$(id -u)" = 0 ] || echo sudo)

echo "== lintian $deb"
lintian --display-info --pedantic --fail-on error,warning "$deb"

remove() { $sudo env DEBIAN_FRONTEND=noninteractive apt-get remove --purge -y quillaro >/dev/null; }
trap remove EXIT
$sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y --reinstall --no-install-recommends "./$deb"

/usr/bin/quillaro --version
power=$(/usr/bin/quillaro-keys 2 ^ 100 =)
if [ "$power" != "1267650600228229401496703205376." ]; then
    echo "quillaro-keys 2 ^ 100 = printed [$power]" >&2
    exit 1
fi
for page in quillaro quillaro-keys; do
    test -f "/usr/share/man/man1/$page.1.gz"
done
# The window runs until it is told to stop: only timeout's own status 124 shows that it was
# still running then, not ended by a crash or refusal.
status=0
QT_QPA_PLATFORM=offscreen timeout 5 /usr/bin/quillaro || status=$?
if [ "$status" -ne 124 ]; then
    echo "quillaro ended by itself with status $status within 5 s" >&2
    exit 1
fi

trap - EXIT
remove
if [ -e /usr/bin/quillaro ] || [ -e /usr/bin/quillaro-keys ]; then
    echo "the programs are still there after the package's removal" >&2
    exit 1
fi
echo "== the package installs, runs and removes cleanly"
