#!/bin/sh
# check_reproducible.sh OUT_DIR: builds the Debian packages and the Windows zip and MSI twice from
# the same tree, copied into folders of different names and depths under OUT_DIR (without the
# suites: they change no package), and fails unless each file is the same, byte for byte, in
# both. SOURCE_DATE_EPOCH is the last commit's time unless set.
set -eu
out=$1
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=${JOBS:-$(nproc)}
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
    SOURCE_DATE_EPOCH=$(git -C "$root" log -1 --format=%ct)
fi
export SOURCE_DATE_EPOCH
rm -rf "$out"
mkdir -p "$out"
out=$(cd "$out" && pwd)
builds="first second/deeper"
for build in $builds; do
    log="$out/$(basename "$build").log"
    {
        DEB_BUILD_OPTIONS="nocheck parallel=$jobs" "$root/tools/build_deb.sh" "$out/$build" &&
            source=$(ls -d "$out/$build"/quillaro-*/ | sed 's|/$||') &&
            cmake -S "$source" -B "$out/$build/windows" -G Ninja -DQUILLARO_BUILD_TESTS=OFF -DQUILLARO_BUILD_UI=OFF \
                -DCMAKE_TOOLCHAIN_FILE="$source/cmake/mingw-w64-x86_64.cmake" &&
            cmake --build "$out/$build/windows" -j "$jobs" --target windows_packages
    } >"$log" 2>&1 || { tail -n 40 "$log" >&2; exit 1; }
done

status=0
cd "$out/first"
for file in *.deb windows/packages/*.zip windows/packages/*.msi; do
    if cmp -s "$file" "../second/deeper/$file"; then
        echo "same: $file"
    else
        echo "DIFFERENT: $file (diffoscope shows how)" >&2
        status=1
    fi
done
exit $status
