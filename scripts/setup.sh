# Shared set-up for the scripts: installs missing Debian packages and the
# Russian locale the tests switch to. Sourced, not run.

set -euo pipefail

STORMFLOW_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

as_root() {
    if [ "$(id -u)" -eq 0 ]; then
        "$@"
    elif command -v sudo >/dev/null 2>&1; then
        sudo "$@"
    else
        echo "stormflow: '$*' needs root, and sudo is missing" >&2
        return 1
    fi
}

# ensure_packages NAME...: installs those of the packages that are missing.
ensure_packages() {
    local missing=()
    local pkg
    for pkg in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$pkg")
        fi
    done
    [ "${#missing[@]}" -eq 0 ] && return 0
    echo "stormflow: installing ${missing[*]}"
    as_root apt-get update -qq
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

BUILD_PACKAGES=(g++ cmake ninja-build pkg-config)
# What building a static Qt from Debian's source takes (scripts/static-qt.sh),
# and for Windows the cross-compiler too (scripts/windows-qt.sh).
STATIC_QT_PACKAGES=(dpkg-dev qt6-base-dev qt6-base-dev-tools cmake ninja-build)
WINDOWS_QT_PACKAGES=("${STATIC_QT_PACKAGES[@]}" g++-mingw-w64-x86-64-posix)
UI_PACKAGES=(qt6-base-dev qt6-qpa-plugins qt6-translations-l10n libgl-dev fonts-liberation2 fonts-dejavu-core)
# Making the Debian package and checking it.
PACKAGE_PACKAGES=(file dpkg-dev lintian)
TEST_PACKAGES=(googletest libgtest-dev libbenchmark-dev libxcb1-dev clang-14 libclang-rt-14-dev locales
               xvfb xauth xdotool desktop-file-utils appstream)

# LibreOffice, to take the calculation sheet as pasting does (scripts/check-sheet-in-office).
OFFICE_PACKAGES=(libreoffice-writer-nogui libreoffice-calc-nogui poppler-utils locales python3)

# The program cross-built for Windows, its installer, and wine to test both.
WINDOWS_PACKAGES=(g++-mingw-w64-x86-64-posix wine wine64 icoutils wixl msitools python3-olefile xvfb xauth xdotool
                  "${WINDOWS_QT_PACKAGES[@]}")

# The one-file Linux program: its Qt and the Debian 11 root it is built
# against (scripts/linux-qt.sh), and its check in Debian roots without Qt,
# on a virtual display with a window manager.
ONE_FILE_PACKAGES=(debootstrap binutils xvfb xauth xdotool xclip x11-utils openbox "${STATIC_QT_PACKAGES[@]}")

# ensure_locale ru_RU.UTF-8: generates the locale if it is missing.
ensure_locale() {
    local name=$1
    if locale -a 2>/dev/null | grep -qix "${name/UTF-8/utf8}"; then
        return 0
    fi
    echo "stormflow: generating the $name locale"
    if ! grep -q "^$name UTF-8" /etc/locale.gen 2>/dev/null; then
        echo "$name UTF-8" | as_root tee -a /etc/locale.gen >/dev/null
    fi
    as_root locale-gen >/dev/null
}

ensure_russian_locale() { ensure_locale ru_RU.UTF-8; }

# build_preset NAME: configures and builds one CMake preset.
build_preset() {
    cmake --preset "$1" -S "$STORMFLOW_ROOT" >/dev/null
    cmake --build --preset "$1"
}
