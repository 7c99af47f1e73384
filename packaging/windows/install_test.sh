#!/bin/sh
# install_test.sh PACKAGES_DIR: installs the MSI of PACKAGES_DIR under Wine as a user would
# (msiexec /qn), checks the files, the Start-menu shortcut and the entry in Programs and Features,
# starts the installed programs; then installs PACKAGES_DIR/rebuild's MSI (the same version built
# at another time) and PACKAGES_DIR/newer's (the next version) over it, each leaving one entry,
# sees the older one refused, uninstalls and checks that nothing is left. Run it through
# cmake/with-wine.sh, which readies the Wine prefix.
set -eu
msi=$(ls "$1"/quillaro-*-windows-x64.msi)
rebuild=$(ls "$1"/rebuild/quillaro-*-windows-x64.msi)
newer=$(ls "$1"/newer/quillaro-*-windows-x64.msi)
version=$(basename "$msi" | sed 's/^quillaro-\(.*\)-windows-x64\.msi$/\1/')
newer_version=$(basename "$newer" | sed 's/^quillaro-\(.*\)-windows-x64\.msi$/\1/')
root="$WINEPREFIX/drive_c"
installed="$root/Program Files/Quillaro"
# Windows puts the shortcut of a machine-wide MSI in the common Start menu; Wine puts it in the user's.
menu="Microsoft/Windows/Start Menu/Programs/Quillaro/Quillaro.lnk"
uninstall='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'
fail() {
    echo "install test: $*" >&2
    exit 1
}
msiexec() {
    wine msiexec "$1" "$(winepath -w "$2")" /qn </dev/null
}

# entries: the Programs and Features entries named Quillaro, one "KEY|VALUE|DATA" line a value.
entries() {
    wine reg query "$uninstall" /s </dev/null 2>/dev/null | tr -d '\r' | awk '
        /^HKEY/ { key = $0; next }
        NF >= 3 { name = $1; type = $2; $1 = ""; $2 = ""; sub(/^  /, ""); value[key, name] = $0
                  if (name == "DisplayName" && $0 == "Quillaro") keys[key] = 1 }
        END { for (k in keys) for (kv in value) { split(kv, part, SUBSEP)
                  if (part[1] == k) print k "|" part[2] "|" value[kv] } }'
}
# expect_one_entry VERSION: exactly one entry, of VERSION, with its icon, links and location.
expect_one_entry() {
    list=$(entries)
    count=$(printf '%s\n' "$list" | grep '|DisplayName|' | wc -l)
    [ "$count" -eq 1 ] || fail "$count entries in Programs and Features, not 1: $list"
    for field in "DisplayVersion|$1" "HelpLink|https://www.quillaro.org/" \
                 "URLInfoAbout|https://www.quillaro.org/" \
                 'InstallLocation|C:\Program Files\Quillaro\'; do
        printf '%s\n' "$list" | grep -qF "|$field" || fail "the entry has no $field: $list"
    done
    # Windows shows the icon that ARPPRODUCTICON names, which Windows Installer keeps in its
    # folder for the product (Wine keeps it there too, but writes no DisplayIcon for it).
    code=$(printf '%s\n' "$list" | head -n 1 | sed 's/^.*\\\({[^}]*}\)|.*$/\1/')
    [ -f "$root/windows/Installer/$code/quillaro.ico" ] || fail "no icon kept for the entry $code"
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

msiexec /i "$msi" || fail "msiexec /i failed"
for file in quillaro-keys.exe README.txt LICENSE.txt; do
    [ -f "$installed/$file" ] || fail "$file is not installed"
done
shortcut=
for candidate in "$root/ProgramData/$menu" "$root/users/$(id -un)/AppData/Roaming/$menu"; do
    [ -f "$candidate" ] && shortcut=$candidate
done
[ -n "$shortcut" ] || fail "no Start-menu shortcut"
expect_one_entry "$version"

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

# A rebuild of the same version replaces the installed one; so does a newer version.
msiexec /i "$rebuild" || fail "msiexec /i of the rebuild failed"
expect_one_entry "$version"
msiexec /i "$newer" || fail "msiexec /i of $newer_version failed"
expect_one_entry "$newer_version"
# The older one is refused, and the newer stays.
if msiexec /i "$msi" 2>/dev/null; then
    fail "$version installed over $newer_version"
fi
expect_one_entry "$newer_version"
[ -f "$installed/quillaro-keys.exe" ] || fail "quillaro-keys.exe is gone after the refused downgrade"

msiexec /x "$newer" || fail "msiexec /x failed"
[ -z "$(entries)" ] || fail "an entry is left in Programs and Features: $(entries)"
[ ! -e "$installed/quillaro-keys.exe" ] || fail "quillaro-keys.exe is left after uninstalling"
[ ! -e "$shortcut" ] || fail "the Start-menu shortcut is left after uninstalling"
echo "install test: installs, rebuild and upgrade each leave one entry, downgrade refused, uninstall clean"
