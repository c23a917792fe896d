#!/usr/bin/env bash
# Installs the Debian packages Linnaro needs that are missing. Usage: deps.sh build|test
set -euo pipefail

build_packages=(cmake g++ ninja-build pkg-config qt6-base-dev qt6-base-dev-tools qt6-svg-dev
    libqt6svg6 qt6-qpa-plugins libgl-dev libxcb1-dev libxcb-xinput-dev libxcb-shape0-dev libxcb-randr0-dev
    libxcb-shm0-dev libwayland-dev wayland-protocols fonts-dejavu-core librsvg2-bin
    qt6-tools-dev qt6-l10n-tools qt6-translations-l10n)
test_packages=(libgtest-dev libbenchmark-dev xvfb xcompmgr openbox xdotool xclip x11-utils
    imagemagick trayer python3 x11-xserver-utils i3-wm strace tesseract-ocr
    dbus dbus-x11 python3-dbus python3-gi libsimdjson-dev
    sway xwayland foot grim qt6-wayland
    clang libclang-rt-14-dev
    dpkg-dev lintian appstream desktop-file-utils
    at-spi2-core python3-pyatspi locales)

wanted=("${build_packages[@]}")
[ "${1:-build}" = test ] && wanted+=("${test_packages[@]}")

missing=()
for package in "${wanted[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
    [ "$status" = "install ok installed" ] || missing+=("$package")
done

# The end-to-end tests run the program in German and French: those locales must exist.
wanted_locales=()
if [ "${1:-build}" = test ]; then
    for locale in de_DE fr_FR; do
        locale -a 2>/dev/null | grep -qix "$locale.utf-\?8" || wanted_locales+=("$locale")
    done
fi
[ ${#missing[@]} -eq 0 ] && [ ${#wanted_locales[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
    echo "Linnaro needs these packages; install them with:" >&2
    [ ${#missing[@]} -eq 0 ] ||
        echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]}" >&2
    for locale in "${wanted_locales[@]}"; do
        echo "  sudo localedef -i $locale -f UTF-8 $locale.UTF-8" >&2
    done
    exit 1
fi
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
for locale in "${wanted_locales[@]}"; do
    echo "Generating the $locale.UTF-8 locale"
    localedef -i "$locale" -f UTF-8 "$locale.UTF-8"
done
