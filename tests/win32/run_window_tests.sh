#!/bin/sh
# run_window_tests.sh WINE TESTS [ARG...]: the window tests under Wine, which draws their windows'
# frames itself: on a screen without a window manager, a window left to one waits 2 s for it
# each time it is hidden.
set -u
wine=$1
tests=$2
shift 2
"$wine" reg add "HKCU\\Software\\Wine\\AppDefaults\\$(basename "$tests")\\X11 Driver" \
    /v Managed /d N /f </dev/null >/dev/null 2>&1
exec "$wine" "$tests" "$@"
