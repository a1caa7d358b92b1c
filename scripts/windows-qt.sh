# Qt for Windows: the same Qt as the Linux program's (Debian's qt6-base
# source), cross-built once with mingw-w64 as static libraries and kept in
# the user's cache, keyed by the Qt version and the build options. Sourced
# by the scripts after setup.sh; ensure_windows_qt sets STORMFLOW_WINDOWS_QT.

WINDOWS_QT_VERSION=6.4.2
# Only what the program and its tests use: Core, Gui, Widgets, Test, the
# Windows platform plugin and the Vista style. Tablet support needs a header
# the Debian source leaves out; the Windows plugin needs OpenGL (dynamic: no
# driver needed at run time) and Direct2D to build, but not the separate
# Direct2D platform plugin (direct2d1_1), which would build it all again.
WINDOWS_QT_OPTIONS=(
    -DCMAKE_BUILD_TYPE=Release
    -DBUILD_SHARED_LIBS=OFF
    -DQT_QMAKE_TARGET_MKSPEC=win32-g++
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
    -DINPUT_opengl=dynamic
    -DFEATURE_tabletevent=OFF
    -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_printsupport=OFF
    -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF -DFEATURE_vulkan=OFF -DFEATURE_openglwidgets=OFF
    -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF -DFEATURE_pdf=OFF -DFEATURE_sessionmanager=OFF
    -DFEATURE_textodfwriter=OFF -DFEATURE_zstd=OFF -DFEATURE_direct2d1_1=OFF
    -DFEATURE_textmarkdownreader=OFF -DFEATURE_textmarkdownwriter=OFF -DFEATURE_process=OFF
    -DFEATURE_sharedmemory=OFF -DFEATURE_systemsemaphore=OFF -DFEATURE_systemtrayicon=OFF
    -DFEATURE_graphicsview=OFF -DFEATURE_undocommand=OFF -DFEATURE_undostack=OFF -DFEATURE_undogroup=OFF
    -DFEATURE_undoview=OFF -DFEATURE_mdiarea=OFF -DFEATURE_calendarwidget=OFF -DFEATURE_datetimeedit=OFF
    -DFEATURE_colordialog=OFF -DFEATURE_fontdialog=OFF -DFEATURE_filedialog=OFF -DFEATURE_wizard=OFF
    -DFEATURE_lcdnumber=OFF -DFEATURE_dial=OFF -DFEATURE_splashscreen=OFF -DFEATURE_fontcombobox=OFF
    -DFEATURE_dockwidget=OFF -DFEATURE_toolbox=OFF -DFEATURE_keysequenceedit=OFF -DFEATURE_commandlinkbutton=OFF
)

windows_qt_prefix() {
    local key
    key=$( { echo "$WINDOWS_QT_VERSION"; printf '%s\n' "${WINDOWS_QT_OPTIONS[@]}";
             cat "$STORMFLOW_ROOT/cmake/mingw-w64-x86_64.cmake"; } | sha256sum | cut -c1-12)
    echo "${XDG_CACHE_HOME:-$HOME/.cache}/stormflow/qt-$WINDOWS_QT_VERSION-mingw64-static-$key"
}

# The suite's source lines, which a fresh Debian 12 lacks.
ensure_debian_sources() {
    if apt-get source --print-uris qt6-base >/dev/null 2>&1; then return 0; fi
    echo "stormflow: adding Debian's source lines for bookworm"
    as_root tee /etc/apt/sources.list.d/stormflow-sources.sources >/dev/null <<'SOURCES'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
    as_root apt-get update -qq
}

# build_windows_qt WORK PREFIX LOG: unpacks the source in WORK, installs into
# PREFIX; the build's own output goes to LOG. Each step is checked by hand:
# the caller tests the result, which turns errexit off.
build_windows_qt() {
    local work=$1 prefix=$2 log=$3 src
    cd "$work" || return 1
    echo "== unpacking the source" >"$log"
    apt-get source -qq qt6-base >>"$log" 2>&1 || { tail -n 20 "$log" >&2; return 1; }
    src=$(find . -mindepth 1 -maxdepth 1 -type d -name 'qt6-base-*' | head -n 1)
    case "$src" in
        *"$WINDOWS_QT_VERSION"*) ;;
        *) echo "stormflow: Debian's qt6-base is $src, not $WINDOWS_QT_VERSION" >&2; return 1 ;;
    esac
    echo "== configuring" >>"$log"
    cmake -S "$src" -B build -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$STORMFLOW_ROOT/cmake/mingw-w64-x86_64.cmake" \
        -DCMAKE_INSTALL_PREFIX="$prefix" \
        -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
        "${WINDOWS_QT_OPTIONS[@]}" >>"$log" 2>&1 || { tail -n 40 "$log" >&2; return 1; }
    echo "== building" >>"$log"
    local built=$(wc -l <"$log")
    cmake --build build --parallel "$(nproc)" >>"$log" 2>&1 ||
        { tail -n "+$built" "$log" | grep -m 20 -B 2 -A 10 'error' >&2; return 1; }
    echo "== installing" >>"$log"
    cmake --install build >>"$log" 2>&1 || { tail -n 20 "$log" >&2; return 1; }
}

# report_qt_build LOG PID: while PID runs, a line every half minute with the
# stage or ninja's step reached of the total, and the minutes elapsed.
report_qt_build() {
    local log=$1 pid=$2 start=$SECONDS tick=0 stage step
    while kill -0 "$pid" 2>/dev/null; do
        sleep 1
        tick=$((tick + 1))
        [ $((tick % 30)) -eq 0 ] || continue
        kill -0 "$pid" 2>/dev/null || break
        stage=$(grep '^== ' "$log" 2>/dev/null | tail -n 1 | cut -c4-) || true
        step=$(tail -c 65536 "$log" 2>/dev/null | grep -o '^\[[0-9]*/[0-9]*\]' | tail -n 1) || true
        [ "$stage" = building ] && [ -n "$step" ] && stage="building, step ${step:1:-1}"
        printf 'stormflow: Qt for Windows: %s, %d min elapsed (log: %s)\n' \
            "${stage:-starting}" $(((SECONDS - start) / 60)) "$log"
    done
}

ensure_windows_qt() {
    local prefix
    prefix=$(windows_qt_prefix)
    # The stamp is written last: anything without it is a build that stopped.
    if [ -f "$prefix/.complete" ]; then
        STORMFLOW_WINDOWS_QT=$prefix
        export STORMFLOW_WINDOWS_QT
        return 0
    fi
    ensure_packages "${WINDOWS_QT_PACKAGES[@]}"
    ensure_debian_sources
    echo "stormflow: building Qt $WINDOWS_QT_VERSION for Windows into $prefix (once: about 75 CPU-minutes)"
    rm -rf "$prefix"
    mkdir -p "$(dirname "$prefix")"
    local work log="$prefix.log"
    work=$(mktemp -d "$(dirname "$prefix")/qt-build.XXXXXX")
    echo "stormflow: its output goes to $log; a line every half minute shows how far it is"
    local status=0 builder
    ( set +e; build_windows_qt "$work" "$prefix" "$log" ) &
    builder=$!
    report_qt_build "$log" "$builder"
    wait "$builder" || status=$?
    rm -rf "$work"
    if [ "$status" -ne 0 ]; then
        rm -rf "$prefix"
        echo "stormflow: the Qt build for Windows failed" >&2
        return 1
    fi
    date -u +%FT%TZ >"$prefix/.complete"
    STORMFLOW_WINDOWS_QT=$prefix
    export STORMFLOW_WINDOWS_QT
}
