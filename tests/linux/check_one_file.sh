#!/usr/bin/env bash
# check_one_file.sh ONE_FILE FORM1_TEST: the one-file Linux program where Qt
# is not installed. In minimal Debian 11 and Debian 12 roots holding only
# what the program needs of a desktop (the C library, X11/xcb and their
# extensions, xkbcommon, fontconfig, freetype, a font), on an X display of
# this machine: the window tests that matter to a user, built the same way,
# and the program itself driven as a user does. Needs root (debootstrap,
# chroot); says so and stops where it cannot run.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/setup.sh"
source "$STORMFLOW_ROOT/scripts/linux-qt.sh"
one_file=$(realpath "$1") form1_test=$(realpath "$2")
fail() { echo "FAIL: $*" >&2; exit 1; }

echo "== what the one file needs of the system"
glibc=$(objdump -T "$one_file" | grep -oE 'GLIBC_[0-9.]+' | sort -uV | tail -n 1)
echo "the newest C library symbol: $glibc; libraries:" $(readelf -d "$one_file" | sed -n 's/.*Shared library: \[\(.*\)\]/\1/p')
[ "$(printf '%s\n' "$glibc" GLIBC_2.31 | sort -V | tail -n 1)" = GLIBC_2.31 ] || fail "it needs $glibc, newer than 2.31"
size=$(stat -c %s "$one_file")
echo "size: $size bytes"
[ "$size" -le 25000000 ] || fail "larger than 25 MB"

if [ "$(id -u)" -ne 0 ] || ! command -v debootstrap >/dev/null || ! command -v chroot >/dev/null; then
    echo "stormflow: SKIPPED the check in Debian roots: it needs root, debootstrap and chroot"
    exit 0
fi

# What a desktop has, and no Qt.
ROOT_PACKAGES=(libx11-6 libx11-xcb1 libxcb1 libxcb-icccm4 libxcb-image0 libxcb-keysyms1 libxcb-render-util0
               libxcb-randr0 libxcb-shape0 libxcb-shm0 libxcb-sync1 libxcb-xfixes0 libxcb-xkb1 libxcb-render0
               libxkbcommon0 libxkbcommon-x11-0 libfontconfig1 libfreetype6 libpng16-16 zlib1g fonts-liberation2)

source "$STORMFLOW_ROOT/scripts/display.sh"
wm= program=
mounted=()
# Ends only what this script started, by its process ids.
cleanup() {
    [ -z "$program" ] || kill "$program" 2>/dev/null || true
    for m in "${mounted[@]}"; do umount "$m" 2>/dev/null || true; done
    [ -z "$wm" ] || kill "$wm" 2>/dev/null || true
    [ -z "${XVFB_PID:-}" ] || kill "$XVFB_PID" 2>/dev/null || true
}
trap cleanup EXIT
start_xvfb 1280x800x24 || fail "no virtual display"
display=$DISPLAY
# A window manager, as on every desktop: it activates the windows.
openbox --sm-disable >/dev/null 2>&1 &
wm=$!
sleep 0.5

for suite in bullseye bookworm; do
    key=$(printf '%s\n' "$suite" "${ROOT_PACKAGES[@]}" | sha256sum | cut -c1-12)
    root="${XDG_CACHE_HOME:-$HOME/.cache}/stormflow/root-$suite-$key"
    if [ ! -f "$root/.complete" ]; then
        if ! make_debian_root "$root" "$suite" "${ROOT_PACKAGES[@]}"; then
            echo "stormflow: SKIPPED the check in Debian roots: debootstrap of $suite failed (see $root.log)"
            exit 0
        fi
        touch "$root/.complete"
    fi
    echo "== Debian $suite ($(cat "$root/etc/debian_version")), C library $(chroot "$root" ldd --version | head -n 1 | grep -oE '[0-9.]+$')"
    if chroot "$root" sh -c 'ls /usr/lib/x86_64-linux-gnu | grep -qi libqt'; then fail "the $suite root has Qt"; fi
    mkdir -p "$root/opt/stormflow" "$root/proc" "$root/tmp/runtime"
    chmod 700 "$root/tmp/runtime"
    cp "$one_file" "$form1_test" "$root/opt/stormflow/"
    mountpoint -q "$root/proc" || { mount -t proc proc "$root/proc"; mounted+=("$root/proc"); }
    root_env=(env -i DISPLAY="$display" HOME=/root LANG=C.UTF-8 XDG_RUNTIME_DIR=/tmp/runtime)
    in_root() { chroot "$root" "${root_env[@]}" "$@"; }

    echo "-- the window tests, on the X display"
    in_root QT_QPA_PLATFORM=xcb /opt/stormflow/form1_test startsWithTheDesignTimeTexts everyCaptionFitsItsRectangle \
        enterInTheAreaBoxCalculatesTheWorkedExample commaBecomesFullStop invalidArgumentIsReportedAndTheWindowStays \
        copyingPutsTheSheetOnTheClipboardAsTextAndHtml qtTextsAreRussian mixDialogOpensByKeyAndBothMenus \
        mixInForceShowsInTheWindowAndCalculates mixCaptionsFitTheirRectangles pasteRestoresAndChecksASheet \
        pasteOfWhatIsNoSheetLeavesTheWindow collectorKeysNeverLeaveTheTable collectorUndoesAndRedoesEveryChange \
        collectorTakesBlocksAsASpreadsheetDoes collectorIsAFile collectorHeadsHaveTheirOwnTime \
        >"$root/tmp/form1_test.log" 2>&1 || { cat "$root/tmp/form1_test.log"; fail "the window tests failed in $suite"; }
    grep -E '^Totals' "$root/tmp/form1_test.log"

    echo "-- the program itself, as a user starts and uses it"
    # chroot and env replace themselves with the program: this is its id.
    chroot "$root" "${root_env[@]}" "/opt/stormflow/$(basename "$one_file")" >"$root/tmp/program.log" 2>&1 &
    program=$!
    window=$(wait_for_window 20 --all --pid "$program" --name 'Согласно СНиП') ||
        { cat "$root/tmp/program.log"; fail "no window in $suite"; }
    xdotool windowfocus --sync "$window"
    sheet() { xdotool key --clearmodifiers ctrl+shift+c; sleep 0.3; xclip -o -selection clipboard -display "$display"; }
    # The area first, as the window starts in its box; a comma typed becomes a full stop.
    xdotool type --delay 20 '2,5'
    xdotool key Return
    sheet | grep -qx 'F — расчетная площадь стока = 2,5 га' || fail "the area 2,5 was not read as 2.5 in $suite"
    xdotool key ctrl+a BackSpace
    xdotool type --delay 20 '10'
    xdotool key Return
    sheet | grep -qx 'Расход дождевых вод: qr = 726,05 л/с' || fail "no worked example in $suite"
    # Several kinds: 6 ha of lawns and 4 of roofs typed into the dialog, Enter there and in the window.
    xdotool key --clearmodifiers ctrl+shift+f
    dialog=$(wait_for_window 10 --all --pid "$program" --name 'из нескольких видов') || fail "no dialog of several kinds in $suite"
    xdotool windowfocus --sync "$dialog"
    xdotool key ctrl+a BackSpace
    xdotool type --delay 20 '6'
    for _ in 2 3 4 5 6 7; do xdotool key Tab ctrl+a BackSpace; done
    xdotool type --delay 20 '4'
    xdotool key Return
    sleep 0.3
    xdotool windowfocus --sync "$window"
    xdotool key Return
    sheet | grep -qx 'Zmid = Σ(Zi·Fi) / F = 1,348 / 10 = 0,1348' || fail "no Zmid of several kinds in $suite"
    sheet | grep -qx 'Расход дождевых вод: qr = 349,54 л/с' || fail "no flow of several kinds in $suite"
    # Choosing one kind again: the roofs, with F keeping the total.
    xdotool key --clearmodifiers ctrl+shift+f
    dialog=$(wait_for_window 10 --all --pid "$program" --name 'из нескольких видов') || fail "no dialog again in $suite"
    xdotool windowfocus --sync "$dialog"
    xdotool key ctrl+a BackSpace Return
    sleep 0.3
    xdotool windowfocus --sync "$window"
    xdotool key ctrl+a BackSpace
    xdotool type --delay 20 '10'
    xdotool key Return
    sheet | grep -qx 'Расход дождевых вод: qr = 726,05 л/с' || fail "no one surface again in $suite"
    # A fault: its message, then the window as it was.
    xdotool key ctrl+a BackSpace
    xdotool type --delay 20 '1e400'
    xdotool key Return
    sleep 0.5
    [ "$(find_windows --all --pid "$program" --name 'Согласно СНиП' | wc -l)" -ge 2 ] || fail "no fault message in $suite"
    xdotool key Return
    sleep 0.3
    xdotool windowfocus --sync "$window"
    xdotool key F1
    wait_for_window 10 --all --pid "$program" --name 'Справка — Расход дождевых вод' >/dev/null ||
        fail "F1 opened no help in $suite"
    kill "$program"
    wait "$program" 2>/dev/null || true
    program=
    echo "the one file starts, calculates one surface and several kinds, reports a fault, copies the sheet and opens the help in $suite"
done
