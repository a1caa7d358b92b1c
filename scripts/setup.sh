# Shared set-up for the scripts: installs missing Debian packages and the
# Russian locale the tests switch to. Sourced, not run.

set -euo pipefail

STORMFLOW_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# Nothing of the caller's locale: every step runs in C.UTF-8 (UTF-8, full
# stops), which Debian always has; a step that wants another locale sets
# it itself. A fresh server, a container or a bare shell sets no LANG, and
# without a UTF-8 locale wine writes no file with a Cyrillic name.
export LANG=C.UTF-8
unset LANGUAGE LC_ALL LC_CTYPE LC_NUMERIC LC_TIME LC_COLLATE LC_MONETARY LC_MESSAGES LC_PAPER LC_NAME \
    LC_ADDRESS LC_TELEPHONE LC_MEASUREMENT LC_IDENTIFICATION
# Where the long steps keep their output.
STORMFLOW_CACHE="${XDG_CACHE_HOME:-$HOME/.cache}/stormflow"

# report_progress LABEL LOG PID STAGE_FUNCTION: while PID runs, a line every
# half minute with what STAGE_FUNCTION LOG makes of the log (the step
# reached), the minutes elapsed and where the log is.
report_progress() {
    local label=$1 log=$2 pid=$3 stage_of=$4 start=$SECONDS tick=0 stage
    while kill -0 "$pid" 2>/dev/null; do
        sleep 1
        tick=$((tick + 1))
        [ $((tick % 30)) -eq 0 ] || continue
        kill -0 "$pid" 2>/dev/null || break
        stage=$("$stage_of" "$log" 2>/dev/null) || true
        printf 'stormflow: %s: %s, %d min elapsed (log: %s)\n' \
            "$label" "${stage:-starting}" $(((SECONDS - start) / 60)) "$log"
    done
}

# run_logged LABEL LOG STAGE_FUNCTION COMMAND...: runs COMMAND with its
# output in LOG, reporting how far it is; if it fails, shows the log's end.
run_logged() {
    local label=$1 log=$2 stage_of=$3 status=0 pid
    shift 3
    mkdir -p "$(dirname "$log")"
    "$@" >"$log" 2>&1 </dev/null &
    pid=$!
    report_progress "$label" "$log" "$pid" "$stage_of"
    wait "$pid" || status=$?
    if [ "$status" -ne 0 ]; then
        echo "stormflow: $label failed; the end of $log:" >&2
        tail -n 30 "$log" | sed 's/^/    /' >&2
    fi
    return "$status"
}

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
    echo "stormflow: installing what these Debian packages need, and them: ${missing[*]}"
    echo "stormflow: their output goes to $STORMFLOW_CACHE/apt.log; a line every half minute shows how far it is"
    run_logged "installing packages" "$STORMFLOW_CACHE/apt.log" apt_stage apt_install "${missing[@]}"
}

apt_install() {
    as_root apt-get update -qq
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q -o APT::Status-Fd=1 \
        --no-install-recommends "$@"
}

# How far apt-get is, from its status lines: "unpacking and setting up, 40 %".
apt_stage() {
    local status
    status=$(grep -aE '^(dl|pm)status:' "$1" | tail -n 1) || return 0
    case "$status" in
        dlstatus:*) echo "downloading, $(cut -d: -f3 <<<"$status" | cut -d. -f1) %" ;;
        pmstatus:*) echo "unpacking and setting up, $(cut -d: -f3 <<<"$status" | cut -d. -f1) %" ;;
    esac
}

BUILD_PACKAGES=(g++ cmake ninja-build pkg-config libdxflib-dev)
# What building a static Qt from Debian's source takes (scripts/static-qt.sh),
# and for Windows the cross-compiler too (scripts/windows-qt.sh).
STATIC_QT_PACKAGES=(dpkg-dev qt6-base-dev qt6-base-dev-tools cmake ninja-build)
WINDOWS_QT_PACKAGES=("${STATIC_QT_PACKAGES[@]}" g++-mingw-w64-x86-64-posix)
UI_PACKAGES=(qt6-base-dev qt6-qpa-plugins qt6-translations-l10n libgl-dev fonts-liberation2 fonts-dejavu-core)
# Making the Debian package and checking it.
PACKAGE_PACKAGES=(file dpkg-dev lintian)
# llvm-14 for the symbolizer the fuzzer's reports name their lines with.
TEST_PACKAGES=(googletest libgtest-dev libbenchmark-dev libxcb1-dev clang-14 libclang-rt-14-dev llvm-14 locales
               xvfb xauth xdotool desktop-file-utils appstream python3-ezdxf)

# LibreOffice, to take the calculation sheet as pasting does (scripts/check-sheet-in-office).
OFFICE_PACKAGES=(libreoffice-writer-nogui libreoffice-calc-nogui libreoffice-draw-nogui poppler-utils locales python3)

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
    # A build folder that found another Qt than the one the preset now names
    # (a static Qt built again under a new key) keeps that one in its cache:
    # it is configured afresh.
    local cache="$STORMFLOW_ROOT/build/$1/CMakeCache.txt" qt=""
    case "$1" in
    linux-one-file) qt="${STORMFLOW_LINUX_QT:-}" ;;
    windows) qt="${STORMFLOW_WINDOWS_QT:-}" ;;
    esac
    local fresh=()
    if [ -n "$qt" ] && [ -f "$cache" ] && ! grep -q "^Qt6_DIR:PATH=$qt/" "$cache"; then fresh=(--fresh); fi
    cmake --preset "$1" -S "$STORMFLOW_ROOT" "${fresh[@]}" >/dev/null
    cmake --build --preset "$1"
}
