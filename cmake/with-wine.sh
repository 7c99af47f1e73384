#!/bin/sh
# with-wine.sh BUILD_DIR COMMAND [ARG...]: runs COMMAND with the Wine of a cross-build ready.
#
# The Wine prefix lives in BUILD_DIR (the toolchain file points the tests' emulator at it). Wine's
# service processes inherit the stdio of the first wine call and then hold the pipes of whoever
# made it open (CTest waited 3 s on every test, or for ever): so a persistent server and a first
# call, both on /dev/null, start before COMMAND, and the server stops after it.
set -u
build=$(cd "$1" && pwd) || exit 1
shift
# The prefix is BUILD_DIR/wine-prefix, or another of BUILD_DIR's folders named by
# QUILLARO_WINE_PREFIX_NAME (the window tests keep one of their own).
export WINEPREFIX="$build/${QUILLARO_WINE_PREFIX_NAME:-wine-prefix}" WINEDEBUG=-all
# No prompts to install .NET or a browser engine while the prefix is made, and no menu entries
# or file associations written to the desktop of the machine.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
# A new prefix is made first, and every process that makes it has ended before the tests start:
# otherwise the server the tests connect to may go away under one of them.
if [ ! -d "$WINEPREFIX" ]; then
    wine wineboot --init </dev/null >/dev/null 2>&1
    wineserver -w
fi
wineserver -p </dev/null >/dev/null 2>&1
wine cmd /c exit </dev/null >/dev/null 2>&1
"$@"
status=$?
wineserver -k </dev/null >/dev/null 2>&1
exit $status
