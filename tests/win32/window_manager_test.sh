#!/bin/sh
# window_manager_test.sh WINE PROGRAM: the real program under a window manager (openbox) on the X
# display in $DISPLAY: the window keeps its minimum size when the manager shrinks it, and "Always
# on Top", chosen from the context menu by its mnemonic, sets and clears the manager's "above"
# state.
set -u
wine=$1
program=$2

openbox --sm-disable >/dev/null 2>&1 &
manager=$!
"$wine" "$program" </dev/null >/dev/null 2>&1 &
app=$!

finish() {
    kill $app $manager 2>/dev/null
    exit "$1"
}
fail() {
    echo "window manager test: $*" >&2
    finish 1
}

. "$(dirname "$0")/../x_display.sh"
wait_for 300 has_window || fail "no window"
# The manager's frame is there once it has set the window's desktop.
managed() { xprop -id "$window" _NET_WM_DESKTOP 2>/dev/null | grep -q '= '; }
wait_for 100 managed || fail "the window manager did not take the window"

size() { xdotool getwindowgeometry "$window" | sed -n 's/^ *Geometry: //p'; }
wait_for 50 test -n "$(size)"
created=$(size)
xdotool windowsize "$window" 100 100
grown() { [ "$(size)" = "$created" ]; }
wait_for 50 grown || fail "shrunk to $(size), below its minimum $created"

above() { xprop -id "$window" _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE; }
not_above() { ! above; }
toggle_on_top() {
    xdotool windowactivate --sync "$window" >/dev/null 2>&1
    xdotool key --clearmodifiers shift+F10
    sleep 1
    xdotool key t
}
toggle_on_top
wait_for 50 above || fail "\"Always on Top\" did not keep the window above"
toggle_on_top
wait_for 50 not_above || fail "\"Always on Top\" chosen again left the window above"
finish 0
