#!/bin/sh
# smoke_test.sh WINE PROGRAM TITLE: the real program on the X display in $DISPLAY, driven as a
# user would with xdotool (keys, and clicks at the controls' places in dialog units), read back
# through the window title and the clipboard (xclip). TITLE is the window's title when idle.
set -u
wine=$1
program=$2
title=$3
busy_title="$title - Working [hit ESC to abort]"

"$wine" "$program" </dev/null >/dev/null 2>&1 &
app=$!

fail() {
    echo "smoke test: $*" >&2
    kill $app 2>/dev/null
    exit 1
}

. "$(dirname "$0")/../x_display.sh"
title_is() { [ "$(xdotool getwindowname "$window")" = "$1" ]; }
idle() { title_is "$title"; }
busy() { title_is "$busy_title"; }

# The display's text, copied by the program's own Ctrl+C.
copied() {
    xdotool key --clearmodifiers ctrl+c
    sleep 0.2
    xclip -o -selection clipboard 2>/dev/null
}

# Copies until the clipboard holds $1 (a busy machine may take a moment), for up to 5 s.
copy_is() {
    got=$(copied)
    [ "$got" = "$1" ]
}
expect_copy() {
    wait_for 25 copy_is "$1" || fail "$2: the display holds \"$got\", not \"$1\""
}

# A click in the middle of the control at x, y, w, h dialog units; the window's X client area is
# the dialog's client area, 254 x 226 dialog units.
click_units() {
    geometry=$(xdotool getwindowgeometry --shell "$window")
    width=$(echo "$geometry" | sed -n 's/^WIDTH=//p')
    height=$(echo "$geometry" | sed -n 's/^HEIGHT=//p')
    x=$(( ($1 * 2 + $3) * width / 508 ))
    y=$(( ($2 * 2 + $4) * height / 452 ))
    xdotool mousemove --window "$window" $x $y click 1
    sleep 0.2
}

wait_for 300 has_window || fail "no window appeared"
wait_for 50 idle || fail "the title is \"$(xdotool getwindowname "$window")\", not \"$title\""
xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowactivate "$window" 2>/dev/null
sleep 0.5

# Keys: 12 * 3 = through the keyboard filter.
xdotool key --delay 50 1 2 shift+8 3 Return
wait_for 100 idle || fail "12*3 did not finish"
expect_copy "36." "typed 12*3"

# Clicks: Escape, then 7 + 5 = with the mouse.
xdotool key Escape
click_units 124 148 18 18   # 7
click_units 187 128 25 14   # +
click_units 144 129 18 18   # 5
click_units 187 146 25 38   # =
wait_for 100 idle || fail "7+5 did not finish"
expect_copy "12." "clicked 7+5"

# A long factorial shows the busy title; Escape aborts it.
xdotool key Escape
xdotool type --delay 50 "20000000"
xdotool key shift+1
wait_for 50 busy || fail "20000000! did not show the busy title"
xdotool key Escape
wait_for 50 idle || fail "Escape did not abort 20000000!"
expect_copy "0." "after the abort"

# 1000000! in full: 5565709 digits and the point, on the clipboard.
xdotool type --delay 50 "1000000"
xdotool key shift+1
wait_for 1200 idle || fail "1000000! did not finish in 120 s"
copy_is_long() {
    digits=$(copied)
    [ ${#digits} -eq 5565710 ]
}
wait_for 25 copy_is_long || fail "1000000! copied ${#digits} characters, not 5565710"
case "$digits" in
    8263931688*) ;;
    *) fail "1000000! does not begin with 8263931688" ;;
esac

# Alt+F4 closes the idle window and ends the program.
xdotool key alt+F4
wait_for 100 sh -c "! kill -0 $app 2>/dev/null" || fail "Alt+F4 did not end the program"
wait $app
