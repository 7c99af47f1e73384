#!/bin/sh
# with_accessibility_bus.sh COMMAND [ARG...]: runs COMMAND, a Qt program, as a screen reader
# would meet it: on a virtual screen of its own (the X11 platform), in a private D-Bus session
# with the accessibility bus running and Qt's bridge to it switched on. Qt reports accessibility
# as active only then; the offscreen platform has no bridge at all.
#
# Xvfb picks a free display itself (-displayfd) and is ended by its process id.
set -u
if [ -z "${QUILLARO_ACCESSIBILITY_SESSION:-}" ]; then
    QUILLARO_ACCESSIBILITY_SESSION=1 exec dbus-run-session -- "$0" "$@"
fi
scratch=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$scratch/display" >/dev/null 2>&1 &
xvfb=$!
tries=0
until [ -s "$scratch/display" ] || [ $tries -ge 100 ]; do
    sleep 0.1
    tries=$((tries + 1))
done
if [ ! -s "$scratch/display" ]; then
    echo "with_accessibility_bus.sh: Xvfb did not start" >&2
    kill $xvfb 2>/dev/null
    rm -rf "$scratch"
    exit 1
fi
export DISPLAY=":$(cat "$scratch/display")"
/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
launcher=$!
QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QUILLARO_ACCESSIBILITY_REQUIRED=1 "$@"
status=$?
kill $launcher $xvfb 2>/dev/null
wait $launcher $xvfb 2>/dev/null
rm -rf "$scratch"
exit $status
