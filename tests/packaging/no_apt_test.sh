#!/bin/sh
# no_apt_test.sh SOURCE_DIR: `make run` on a system without apt (a PATH holding only make and
# cat, so that no build tool is found either) stops before CMake with the list of what to
# install, runs no sudo, and leaves no build folder.
set -u
source=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/bin"
for tool in make cat; do
    ln -s "$(command -v $tool)" "$scratch/bin/$tool"
done
status=0
PATH="$scratch/bin" make --no-print-directory -C "$source" run BUILD="$scratch/build" \
    >"$scratch/out" 2>&1 || status=$?
fail() {
    echo "no_apt_test: $*" >&2
    sed 's/^/  | /' "$scratch/out" >&2
    exit 1
}
[ "$status" -ne 0 ] || fail "make run succeeded without apt and without cmake"
grep -q "has no apt-get" "$scratch/out" || fail "no word that apt-get is missing"
grep -q "qt6-base-dev" "$scratch/out" || fail "the missing packages are not named"
grep -q "libgtest-dev" "$scratch/out" && fail "make run asked for a test package"
grep -qi "sudo" "$scratch/out" && fail "sudo was mentioned or run"
[ ! -e "$scratch/build" ] || fail "a build folder was made"
exit 0
