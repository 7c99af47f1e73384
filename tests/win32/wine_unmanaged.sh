#!/bin/sh
# wine_unmanaged.sh WINE PROGRAM [ARG...]: runs PROGRAM under Wine, which draws the frames of its
# windows itself: on a screen without a window manager, a window left to one waits 2 s for it
# each time it is hidden, and is never maximised.
set -u
wine=$1
program=$2
shift 2
"$wine" reg add "HKCU\\Software\\Wine\\AppDefaults\\$(basename "$program")\\X11 Driver" \
    /v Managed /d N /f </dev/null >/dev/null 2>&1
exec "$wine" "$program" "$@"
