#!/bin/sh
# on_xvfb.sh PREFIX COMMAND [ARG...]: runs COMMAND (a wine call) with Wine's X11 driver on a
# virtual screen of its own, in the Wine prefix PREFIX.
#
# Xvfb picks a free display itself (-displayfd), so it never takes one that is in use, and is
# ended by its process id. The prefix is readied by cmake/with-wine.sh, whose server runs for this
# call only, so that the prefix's desktop process belongs to this screen.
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
export DISPLAY=":$(cat "$scratch/display")"
QUILLARO_WINE_PREFIX_NAME=$(basename "$prefix") \
    "$(dirname "$0")/../../cmake/with-wine.sh" "$(dirname "$prefix")" "$@"
status=$?
kill $xvfb 2>/dev/null
wait $xvfb 2>/dev/null
rm -rf "$scratch"
exit $status
