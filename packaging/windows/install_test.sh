#!/bin/sh
# install_test.sh PACKAGES_DIR: installs the MSI of PACKAGES_DIR under Wine as a user would
# (msiexec /qn), checks the files under Program Files and the Start-menu shortcut, starts the
# installed programs, then uninstalls and checks that nothing is left. Run it through
# cmake/with-wine.sh, which readies the Wine prefix.
set -eu
msi=$(ls "$1"/quillaro-*-windows-x64.msi)
root="$WINEPREFIX/drive_c"
installed="$root/Program Files/Quillaro"
# Windows puts the shortcut of a machine-wide MSI in the common Start menu; Wine puts it in the user's.
menu="Microsoft/Windows/Start Menu/Programs/Quillaro/Quillaro.lnk"
fail() {
    echo "install test: $*" >&2
    exit 1
}

# An X server of its own from the start: the first program that makes a window (msiexec does)
# starts the prefix's desktop, and a desktop started without a display never shows one later.
displayfile=$(mktemp)
Xvfb -displayfd 3 -nolisten tcp -screen 0 1024x768x24 3>"$displayfile" </dev/null >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true' EXIT
for _ in $(seq 100); do [ -s "$displayfile" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$displayfile")"
rm -f "$displayfile"

wine msiexec /i "$(winepath -w "$msi")" /qn </dev/null || fail "msiexec /i failed"
for file in quillaro-keys.exe README.txt; do
    [ -f "$installed/$file" ] || fail "$file is not installed"
done
shortcut=
for candidate in "$root/ProgramData/$menu" "$root/users/$(id -un)/AppData/Roaming/$menu"; do
    [ -f "$candidate" ] && shortcut=$candidate
done
[ -n "$shortcut" ] || fail "no Start-menu shortcut"

sum=$(wine 'C:\Program Files\Quillaro\quillaro-keys.exe' 19 + 23 = </dev/null | tr -d '\r')
[ "$sum" = "42." ] || fail "the installed quillaro-keys.exe printed [$sum]"

# The window: it must show a window and keep running.
if [ -f "$installed/quillaro.exe" ]; then
    wine 'C:\Program Files\Quillaro\quillaro.exe' </dev/null >/dev/null 2>&1 &
    program=$!
    window=$(timeout 60 xdotool search --sync --onlyvisible --name . 2>/dev/null | head -n 1) || true
    running=yes
    kill -0 "$program" 2>/dev/null || running=no
    kill "$program" 2>/dev/null || true
    # Ended before the uninstall, which cannot remove the files of a running program.
    wait "$program" 2>/dev/null || true
    [ -n "$window" ] || fail "the installed quillaro.exe showed no window"
    [ "$running" = yes ] || fail "the installed quillaro.exe ended by itself"
fi

wine msiexec /x "$(winepath -w "$msi")" /qn </dev/null || fail "msiexec /x failed"
[ ! -e "$installed/quillaro-keys.exe" ] || fail "quillaro-keys.exe is left after uninstalling"
[ ! -e "$shortcut" ] || fail "the Start-menu shortcut is left after uninstalling"
echo "install test: the MSI installs, its programs start, and it uninstalls cleanly"
