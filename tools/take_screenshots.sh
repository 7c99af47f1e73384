#!/bin/bash
# Takes the README's screenshots of the real window into docs/: the digit count and view position
# over a long result, a long job's running time and progress bar, the History window, the context
# menu, and the same under a dark palette. The program runs under a virtual X server with openbox as window
# manager; xdotool types, ImageMagick's import captures each window with its frame. The dark
# palette is qt6ct's "darker" colour scheme, as a user would set it.
#
# Needs (Debian): xvfb openbox xdotool imagemagick qt6ct.
# Usage: tools/take_screenshots.sh [program] [folder]   (build/bin/quillaro, docs)
set -euo pipefail

program=$(realpath "${1:-build/bin/quillaro}")
folder=$(realpath "${2:-docs}")

# Each palette on an X server of its own, so that nothing of one run shows in the other.
if [ -z "${QUILLARO_SCREENSHOTS_PALETTE:-}" ]; then
    for palette in light dark; do
        QUILLARO_SCREENSHOTS_PALETTE=$palette \
            xvfb-run -a -s "-screen 0 1280x900x24" "$0" "$program" "$folder"
    done
    exit 0
fi

openbox >/dev/null 2>&1 &
sleep 1
scratch=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$scratch"' EXIT

# Starts the program (environment in "$@") and waits for its window.
start() {
    env "$@" "$program" >/dev/null 2>&1 &
    pid=$!
    window=""
    for _ in $(seq 50); do
        window=$(xdotool search --sync --onlyvisible --name '^Quillaro v' 2>/dev/null | head -1) && break
        sleep 0.2
    done
    xdotool windowactivate --sync "$window"
    sleep 1.5
}

stop() {
    kill "$pid"
    wait "$pid" 2>/dev/null || true
}

keys() {
    xdotool key --window "$window" --delay 60 "$@"
    sleep 0.5
}

shoot() {
    import -frame -window "$1" "$folder/$2"
}

# 2 ^ 100000 = has 30,103 digits; three pages down the overlay shows where the view is.
long_result() {
    keys 2 asciicircum 1 0 0 0 0 0 Return
    sleep 1
    keys Next Next Next
}

if [ "$QUILLARO_SCREENSHOTS_PALETTE" = light ]; then
start
long_result
shoot "$window" overlay.png
keys Escape
keys 2 0 0 0 0 0 0 0 exclam
sleep 1
shoot "$window" progress.png
keys Escape
keys 1 2 plus 3 0 Return 5 exclam
keys ctrl+h
sleep 1
history=$(xdotool search --onlyvisible --name '^History$' | head -1)
shoot "$history" history.png
# The context menu is a window of its own: the screen around the calculator, menu and all.
xdotool key --window "$history" Escape
sleep 0.5
xdotool windowactivate --sync "$window"
keys Escape 1 2 0 exclam
keys Menu
sleep 1
eval "$(xdotool getwindowgeometry --shell "$window")"
import -window root -crop "$((WIDTH + 60))x$((HEIGHT + 120))+$((X - 10))+$((Y - 40))" \
    "$folder/menu.png"
keys Escape
stop
exit 0
fi

mkdir -p "$scratch/qt6ct"
cat >"$scratch/qt6ct/qt6ct.conf" <<CONF
[Appearance]
color_scheme_path=/usr/share/qt6ct/colors/darker.conf
custom_palette=true
style=Fusion
CONF
start QT_QPA_PLATFORMTHEME=qt6ct XDG_CONFIG_HOME="$scratch"
long_result
shoot "$window" dark.png
keys Escape
keys 2 0 0 0 0 0 0 0 exclam
sleep 1
shoot "$window" dark-progress.png
stop
