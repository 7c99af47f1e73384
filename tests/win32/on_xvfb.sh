#!/bin/sh
# on_xvfb.sh PREFIX COMMAND [ARG...]: runs COMMAND (a wine call) with Wine's X11 driver on a
# virtual screen of its own, in the Wine prefix PREFIX.
#
# The prefix is readied by cmake/with-wine.sh, whose server runs for this call only, so that the
# prefix's desktop process belongs to this screen.
set -u
case $1 in
    /*) prefix=$1 ;;
    *) prefix=$(pwd)/$1 ;;
esac
shift
. "$(dirname "$0")/../x_display.sh"
start_xvfb || exit 1
QUILLARO_WINE_PREFIX_NAME=$(basename "$prefix") \
    "$(dirname "$0")/../../cmake/with-wine.sh" "$(dirname "$prefix")" "$@"
status=$?
stop_xvfb
exit $status
