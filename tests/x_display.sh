# x_display.sh, sourced by the tests that need an X display: start_xvfb gives the caller a virtual
# screen of its own, stop_xvfb ends it, and wait_for and has_window wait on what the screen shows.

# Starts Xvfb on a free display, exports DISPLAY and sets xvfb to its process id. Xvfb picks the
# display itself (-displayfd), so it never takes one in use; a server that has gone again by the
# time its number is read (as when two start at once) is started anew.
start_xvfb() {
    xvfb_attempts=0
    while [ $xvfb_attempts -lt 5 ]; do
        xvfb_attempts=$((xvfb_attempts + 1))
        xvfb_scratch=$(mktemp -d)
        Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$xvfb_scratch/display" \
            >/dev/null 2>&1 &
        xvfb=$!
        wait_for 100 test -s "$xvfb_scratch/display"
        xvfb_display=$(cat "$xvfb_scratch/display")
        rm -rf "$xvfb_scratch"
        if [ -n "$xvfb_display" ] && kill -0 $xvfb 2>/dev/null &&
            [ -S "/tmp/.X11-unix/X$xvfb_display" ]; then
            export DISPLAY=":$xvfb_display"
            return 0
        fi
        kill $xvfb 2>/dev/null
        wait $xvfb 2>/dev/null
    done
    echo "$0: Xvfb did not start" >&2
    return 1
}

stop_xvfb() {
    kill $xvfb 2>/dev/null
    wait $xvfb 2>/dev/null
}

# Waits up to $1 tenths of a second for the command in the other arguments to succeed.
wait_for() {
    limit=$1
    shift
    tries=0
    until "$@"; do
        tries=$((tries + 1))
        [ $tries -ge "$limit" ] && return 1
        sleep 0.1
    done
}

# Whether the program's main window is on the screen; sets window to its id.
has_window() {
    window=$(xdotool search --name "^Quillaro v" 2>/dev/null | head -n 1)
    [ -n "$window" ]
}
