#!/bin/sh
# on_xvfb.sh PREFIX COMMAND [ARG...]: runs COMMAND (a wine call) with Wine's X11 driver on a
# virtual screen of its own, in the Wine prefix PREFIX.
#
# Xvfb picks a free display itself (-displayfd), so it never takes one that is in use, and is
# ended by its process id. The prefix's server runs for this call only, so that its desktop
# process belongs to this screen; it is persistent and on /dev/null, so that Wine's service
# processes never hold the caller's pipes open.
set -u
case $1 in
    /*) prefix=$1 ;;
    *) prefix=$(pwd)/$1 ;;
esac
shift
scratch=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$scratch/display" >/dev/null 2>&1 &
xvfb=$!
tries=0
until [ -s "$scratch/display" ] || [ $tries -ge 100 ]; do
    sleep 0.1
    tries=$((tries + 1))
done
if [ ! -s "$scratch/display" ]; then
    echo "on_xvfb.sh: Xvfb did not start" >&2
    kill $xvfb 2>/dev/null
    rm -rf "$scratch"
    exit 1
fi
export DISPLAY=":$(cat "$scratch/display")" WINEPREFIX="$prefix" WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
# A new prefix is made first, and every process that makes it has ended before COMMAND starts.
if [ ! -d "$WINEPREFIX" ]; then
    wine wineboot --init </dev/null >/dev/null 2>&1
    wineserver -w
fi
wineserver -p </dev/null >/dev/null 2>&1
wine cmd /c exit </dev/null >/dev/null 2>&1
"$@"
status=$?
wineserver -k </dev/null >/dev/null 2>&1
kill $xvfb 2>/dev/null
wait $xvfb 2>/dev/null
rm -rf "$scratch"
exit $status
