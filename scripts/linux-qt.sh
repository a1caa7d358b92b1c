# Qt for the one-file Linux program: the same Qt 6.4.2 as the Debian
# package's, from Debian's own source, built once as static libraries against
# a Debian 11 root (its C library 2.31 and its X11 libraries), so that the
# program starts on Debian 11, Ubuntu 20.04 and every later system. Only
# what the program uses; it then needs of the system only its C library, the
# GCC runtime, X11/xcb and their extensions, xkbcommon, fontconfig and
# freetype (with the zlib and libpng they come with). D-Bus, for screen
# readers, is loaded at run time where it is there. Sourced by the scripts
# after setup.sh; ensure_linux_qt sets STORMFLOW_SYSROOT and
# STORMFLOW_LINUX_QT.

source "$STORMFLOW_ROOT/scripts/static-qt.sh"

LINUX_SYSROOT_SUITE=bullseye
# The root's development files: what Qt's X11 platform plugin and fonts
# are built against, and the screen readers' constants (AT-SPI, headers only).
LINUX_SYSROOT_PACKAGES=(libc6-dev libx11-dev libx11-xcb-dev libxcb1-dev libxcb-icccm4-dev libxcb-image0-dev
    libxcb-keysyms1-dev libxcb-render-util0-dev libxcb-randr0-dev libxcb-shape0-dev libxcb-shm0-dev
    libxcb-sync-dev libxcb-xfixes0-dev libxcb-xkb-dev libxcb-render0-dev libxcb-util-dev libxkbcommon-dev
    libxkbcommon-x11-dev libfontconfig1-dev libfreetype6-dev libpng-dev zlib1g-dev libatspi2.0-dev)

LINUX_QT_TOOLCHAIN="$STORMFLOW_ROOT/cmake/linux-sysroot-x86_64.cmake"

linux_sysroot_dir() {
    local key
    key=$(printf '%s\n' "$LINUX_SYSROOT_SUITE" "${LINUX_SYSROOT_PACKAGES[@]}" | sha256sum | cut -c1-12)
    echo "${XDG_CACHE_HOME:-$HOME/.cache}/stormflow/sysroot-$LINUX_SYSROOT_SUITE-$key"
}

# How far debootstrap is: its last step ("Unpacking libc6...").
debootstrap_stage() { grep -a '^I: ' "$1" | tail -n 1 | cut -c4- | sed 's/\.\.\.$//'; }

# make_debian_root DIR SUITE PACKAGE...: a minimal Debian root with these
# packages, its absolute links made relative so that it also serves as a
# root to build against. Needs root.
make_debian_root() {
    local dir=$1 suite=$2 packages
    shift 2
    packages=$(IFS=,; echo "$*")
    rm -rf "$dir"
    mkdir -p "$(dirname "$dir")"
    echo "stormflow: making a minimal Debian $suite root with debootstrap in $dir"
    run_logged "the Debian $suite root" "$dir.log" debootstrap_stage \
        as_root debootstrap --variant=minbase ${packages:+--include="$packages"} "$suite" "$dir" \
        http://deb.debian.org/debian || return 1
    local link target
    while IFS= read -r link; do
        target=$(readlink "$link")
        [ "${target#/}" != "$target" ] || continue
        as_root ln -sfn "$(realpath -m --relative-to="$(dirname "$link")" "$dir$target")" "$link"
    done < <(find "$dir" -xdev -type l)
}

ensure_linux_sysroot() {
    STORMFLOW_SYSROOT=$(linux_sysroot_dir)
    export STORMFLOW_SYSROOT
    [ -f "$STORMFLOW_SYSROOT/.complete" ] && return 0
    ensure_packages debootstrap
    echo "stormflow: the one-file program is built against a Debian 11 root"
    make_debian_root "$STORMFLOW_SYSROOT" "$LINUX_SYSROOT_SUITE" "${LINUX_SYSROOT_PACKAGES[@]}" || return 1
    date -u +%FT%TZ >"$STORMFLOW_SYSROOT/.complete"
}

# As for Windows, only what the program and its tests use; no OpenGL (Qt
# draws the widgets itself), D-Bus loaded at run time, no session manager,
# GLib, ICU, udev or input-device libraries, none of which a desktop program
# of one window needs. Qt's own copies of HarfBuzz, PCRE2 and double-conversion.
linux_qt_options() {
    LINUX_QT_OPTIONS=(
        -DSTORMFLOW_SYSROOT="$STORMFLOW_SYSROOT"
        "${STATIC_QT_COMMON_OPTIONS[@]}"
        "${STATIC_QT_WIDGET_TRIM_OPTIONS[@]}"
        -DINPUT_opengl=no -DFEATURE_egl=OFF
        -DFEATURE_xcb=ON -DFEATURE_xkbcommon=ON -DFEATURE_xcb_xinput=OFF -DFEATURE_xcb_glx_plugin=OFF
        -DFEATURE_dbus=ON -DFEATURE_dbus_linked=OFF
        -DFEATURE_glib=OFF -DFEATURE_icu=OFF -DFEATURE_libudev=OFF -DFEATURE_libinput=OFF -DFEATURE_evdev=OFF
        -DFEATURE_tslib=OFF -DFEATURE_mtdev=OFF -DFEATURE_linuxfb=OFF -DFEATURE_vnc=OFF -DFEATURE_eglfs=OFF
        -DFEATURE_gtk3=OFF -DFEATURE_journald=OFF -DFEATURE_openssl=OFF
        -DFEATURE_fontconfig=ON -DFEATURE_system_freetype=ON -DFEATURE_system_zlib=ON -DFEATURE_system_png=ON
        -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_doubleconversion=OFF
    )
}

ensure_linux_qt() {
    ensure_linux_sysroot || return 1
    linux_qt_options
    local prefix
    prefix=$(static_qt_prefix linux-glibc2.31 "$LINUX_QT_TOOLCHAIN" "${LINUX_QT_OPTIONS[@]}")
    [ -f "$prefix/.complete" ] || ensure_packages "${STATIC_QT_PACKAGES[@]}"
    ensure_static_qt "Qt for the one-file Linux program" "$prefix" "$LINUX_QT_TOOLCHAIN" "${LINUX_QT_OPTIONS[@]}" ||
        return 1
    STORMFLOW_LINUX_QT=$prefix
    export STORMFLOW_LINUX_QT
    ensure_dxflib_source
}
