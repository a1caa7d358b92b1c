# Qt for Windows: the same Qt as the Linux program's (Debian's qt6-base
# source), cross-built once with mingw-w64 as static libraries and kept in
# the user's cache, keyed by the Qt version and the build options. Sourced
# by the scripts after setup.sh; ensure_windows_qt sets STORMFLOW_WINDOWS_QT.

source "$STORMFLOW_ROOT/scripts/static-qt.sh"

# Only what the program and its tests use: Core, Gui, Widgets, Test, the
# Windows platform plugin and the Vista style. Tablet support needs a header
# the Debian source leaves out; the Windows plugin needs OpenGL (dynamic: no
# driver needed at run time) and Direct2D to build, but not the separate
# Direct2D platform plugin (direct2d1_1), which would build it all again.
WINDOWS_QT_OPTIONS=(
    "${STATIC_QT_COMMON_OPTIONS[@]}"
    -DQT_QMAKE_TARGET_MKSPEC=win32-g++
    -DINPUT_opengl=dynamic
    -DFEATURE_tabletevent=OFF
    -DFEATURE_dbus=OFF -DFEATURE_direct2d1_1=OFF
)

WINDOWS_QT_TOOLCHAIN="$STORMFLOW_ROOT/cmake/mingw-w64-x86_64.cmake"

windows_qt_prefix() { static_qt_prefix mingw64 "$WINDOWS_QT_TOOLCHAIN" "${WINDOWS_QT_OPTIONS[@]}"; }

ensure_windows_qt() {
    local prefix
    prefix=$(windows_qt_prefix)
    [ -f "$prefix/.complete" ] || ensure_packages "${WINDOWS_QT_PACKAGES[@]}"
    ensure_static_qt "Qt for Windows" "$prefix" "$WINDOWS_QT_TOOLCHAIN" "${WINDOWS_QT_OPTIONS[@]}"
    STORMFLOW_WINDOWS_QT=$prefix
    export STORMFLOW_WINDOWS_QT
    ensure_dxflib_source
}
