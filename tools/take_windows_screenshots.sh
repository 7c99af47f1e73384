#!/bin/bash
# Takes the README's screenshots of the Windows window into docs/: at start, busy with a long
# job, with a tooltip, resized, and its History window. The real program runs under Wine on a virtual X server
# (tests/win32/on_xvfb.sh), which draws the window's frame itself; xdotool types, points and drags
# the frame, ImageMagick's import captures the window (and the tooltip beside it).
#
# Needs (Debian): the Windows build's packages (make deps-windows) and imagemagick.
# Usage: tools/take_windows_screenshots.sh [program] [folder]   (build-windows/bin/quillaro.exe, docs)
set -euo pipefail

here=$(dirname "$(realpath "$0")")
program=$(realpath "${1:-build-windows/bin/quillaro.exe}")
folder=$(realpath "${2:-docs}")

if [ -z "${QUILLARO_SCREENSHOTS_RUNNING:-}" ]; then
    QUILLARO_SCREENSHOTS_RUNNING=1 exec "$here/../tests/win32/on_xvfb.sh" \
        "$(dirname "$program")/../wine-prefix-desktop" "$0" "$program" "$folder"
fi

# The frame's buttons are drawn in Wine's Marlett, which the prefix must hold.
fonts="$WINEPREFIX/drive_c/windows/Fonts"
if [ -d "$fonts" ] && [ ! -e "$fonts/marlett.ttf" ] && [ -e /usr/share/wine/fonts/marlett.ttf ]; then
    cp /usr/share/wine/fonts/marlett.ttf "$fonts/"
fi

"$here/../tests/win32/wine_unmanaged.sh" wine "$program" >/dev/null 2>&1 &
pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT
window=""
for _ in $(seq 100); do
    window=$(xdotool search --name '^Quillaro v' 2>/dev/null | head -1) && [ -n "$window" ] && break
    sleep 0.2
done
# A click on the status line activates the window (there is no window manager to do it).
eval "$(xdotool getwindowgeometry --shell "$window")"
xdotool mousemove --window "$window" $((WIDTH / 2)) $((HEIGHT - 12)) click 1
sleep 1

keys() {
    xdotool key --delay 60 "$@"
    sleep 0.5
}

# The window's rectangle of the screen (the main window unless another is named), with anything
# over it (a tooltip).
shoot() {
    eval "$(xdotool getwindowgeometry --shell "${2:-$window}")"
    import -window root -crop "${WIDTH}x${HEIGHT}+$X+$Y" +repage "$folder/$1"
}

shoot windows-start.png

keys 2 0 0 0 0 0 0 0 exclam
sleep 1
shoot windows-busy.png
keys Escape

# The pointer resting on "Back" (x 7, y 117, 40 x 14 dialog units of 254 x 226 and the caption).
eval "$(xdotool getwindowgeometry --shell "$window")"
keys 1 2 asterisk 3
xdotool mousemove --window "$window" $((WIDTH * 24 / 254)) $((HEIGHT * 138 / 240))
sleep 2.5
shoot windows-tooltip.png

# Pi, and the frame dragged from its bottom right corner.
xdotool mousemove --window "$window" 5 $((HEIGHT / 2))
keys Escape p
xdotool mousemove --window "$window" $((WIDTH - 2)) $((HEIGHT - 2)) mousedown 1
sleep 0.3
xdotool mousemove_relative --sync 120 90
sleep 0.3
xdotool mouseup 1
sleep 1
shoot windows-resized.png

# A few evaluations, a long result among them, and the History window (Ctrl+H).
keys Escape 1 2 asterisk 3 4 equal
keys 2 0 0 exclam
sleep 1
keys 1 slash 7 equal
sleep 1
keys ctrl+h
sleep 1
history=$(xdotool search --name '^History$' | head -1)
shoot windows-history.png "$history"
