#!/bin/sh
# with-xvfb.sh COMMAND [ARG...]: runs COMMAND with DISPLAY on a virtual X server of its own.
# Xvfb picks a free display itself (-displayfd), so it never takes one in use, and is ended by
# its process id afterwards.
set -u
scratch=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$scratch/display" >/dev/null 2>&1 &
xvfb=$!
tries=0
until [ -s "$scratch/display" ] || [ $tries -ge 100 ]; do
    sleep 0.1
    tries=$((tries + 1))
done
if [ ! -s "$scratch/display" ]; then
    echo "with-xvfb.sh: Xvfb did not start (Debian's package xvfb)" >&2
    kill $xvfb 2>/dev/null
    rm -rf "$scratch"
    exit 1
fi
DISPLAY=":$(cat "$scratch/display")" "$@"
status=$?
kill $xvfb 2>/dev/null
wait $xvfb 2>/dev/null
rm -rf "$scratch"
exit $status
