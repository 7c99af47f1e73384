#!/bin/sh
# with_accessibility_bus.sh COMMAND [ARG...]: runs COMMAND, a Qt program, as a screen reader
# would meet it: on a virtual screen of its own (the X11 platform), in a private D-Bus session
# with the accessibility bus running and Qt's bridge to it switched on. Qt reports accessibility
# as active only then; the offscreen platform has no bridge at all.
set -u
if [ -z "${QUILLARO_ACCESSIBILITY_SESSION:-}" ]; then
    QUILLARO_ACCESSIBILITY_SESSION=1 exec dbus-run-session -- "$0" "$@"
fi
. "$(dirname "$0")/../x_display.sh"
start_xvfb || exit 1
/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
launcher=$!
QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QUILLARO_ACCESSIBILITY_REQUIRED=1 "$@"
status=$?
kill $launcher 2>/dev/null
wait $launcher 2>/dev/null
stop_xvfb
exit $status
