#!/bin/sh
# deps.sh PACKAGE...: installs those of the Debian packages named that are missing, with apt-get
# (through sudo when not root, saying so first). Without apt it installs nothing: it checks the
# programs and pkg-config modules the packages stand for, and where one is missing says what to
# install and fails, so that make stops before CMake does.
set -eu

if command -v apt-get >/dev/null 2>&1 && command -v dpkg-query >/dev/null 2>&1; then
    missing=
    for package in "$@"; do
        dpkg-query -W -f='${Status}\n' "$package" 2>/dev/null | grep -q '^install ok installed' ||
            missing="$missing $package"
    done
    [ -n "$missing" ] || exit 0
    if [ "$(id -u)" = 0 ]; then
        sudo=
        echo "Installing with apt-get:$missing"
    else
        sudo=sudo
        echo "Installing with sudo apt-get (sudo may ask for your password):$missing"
    fi
    $sudo apt-get update
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $missing
    exit 0
fi

# What each Debian package stands for elsewhere: a program, a pkg-config module, or nothing to
# check (a font the window can do without, a tool only Debian's packaging uses).
probe() {
    case $1 in
        cmake) command -v cmake ;;
        ninja-build) command -v ninja || command -v ninja-build ;;
        g++) command -v c++ || command -v g++ ;;
        pkg-config) command -v pkg-config || command -v pkgconf ;;
        qt6-base-dev) pkg-config --exists Qt6Widgets ;;
        libgl-dev) pkg-config --exists gl ;;
        libxkbcommon-dev) pkg-config --exists xkbcommon ;;
        libxcb1-dev) pkg-config --exists xcb ;;
        libgtest-dev) pkg-config --exists gtest ;;
        libgmock-dev) pkg-config --exists gmock ;;
        libgmp-dev) pkg-config --exists gmp || [ -e /usr/include/gmp.h ] ;;
        libbenchmark-dev) pkg-config --exists benchmark ;;
        libflint-dev) [ -e /usr/include/flint/flint.h ] ;;
        help2man | python3 | clang | clang-format | xauth | xclip | bc) command -v "$1" ;;
        locales) command -v localedef ;;
        xvfb) command -v Xvfb ;;
        dbus-daemon) command -v dbus-run-session ;;
        at-spi2-core) [ -x /usr/libexec/at-spi-bus-launcher ] ;;
        desktop-file-utils) command -v desktop-file-validate ;;
        appstream) command -v appstreamcli ;;
        fonts-liberation2) true ;;
        *) false ;;
    esac
}

missing=
for package in "$@"; do
    probe "$package" >/dev/null 2>&1 || missing="$missing $package"
done
[ -n "$missing" ] || exit 0
cat >&2 <<MESSAGE
This system has no apt-get, so nothing is installed for you, and these are missing
(Debian's names; the README's "Building elsewhere" gives Fedora's and Arch's):
 $missing
Install them with your system's package manager, then run make again.
MESSAGE
exit 1
