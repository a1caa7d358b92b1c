# Static Qt builds from Debian's own qt6-base source, each kept once in the
# user's cache under a key of its version, options and toolchain: the same Qt
# as the Linux program's, for the Windows program and for the one-file Linux
# program. Sourced by the scripts after setup.sh.

STATIC_QT_VERSION=6.4.2
source "$STORMFLOW_ROOT/scripts/dxflib.sh"

# What every static Qt of the project leaves out: the modules and widgets the
# program never uses. Qt is compiled at -O1, which builds a tenth faster than
# -O2 and is more than fast enough for one small window.
STATIC_QT_COMMON_OPTIONS=(
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_FLAGS_RELEASE=-O1\ -DNDEBUG -DCMAKE_CXX_FLAGS_RELEASE=-O1\ -DNDEBUG
    -DBUILD_SHARED_LIBS=OFF
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
    -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_printsupport=OFF
    -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF -DFEATURE_vulkan=OFF -DFEATURE_openglwidgets=OFF
    -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF -DFEATURE_sessionmanager=OFF
    -DFEATURE_textodfwriter=OFF -DFEATURE_zstd=OFF
    -DFEATURE_textmarkdownreader=OFF -DFEATURE_textmarkdownwriter=OFF -DFEATURE_process=OFF
    -DFEATURE_sharedmemory=OFF -DFEATURE_systemsemaphore=OFF -DFEATURE_systemtrayicon=OFF
    -DFEATURE_graphicsview=OFF -DFEATURE_undocommand=OFF -DFEATURE_undostack=OFF -DFEATURE_undogroup=OFF
    -DFEATURE_undoview=OFF -DFEATURE_mdiarea=OFF -DFEATURE_calendarwidget=OFF -DFEATURE_datetimeedit=OFF
    -DFEATURE_colordialog=OFF -DFEATURE_fontdialog=OFF -DFEATURE_wizard=OFF
    -DFEATURE_lcdnumber=OFF -DFEATURE_dial=OFF -DFEATURE_splashscreen=OFF -DFEATURE_fontcombobox=OFF
    -DFEATURE_dockwidget=OFF -DFEATURE_toolbox=OFF -DFEATURE_keysequenceedit=OFF -DFEATURE_commandlinkbutton=OFF
)
# Widgets the program never uses that Qt's Windows style refers to: left out
# of the Linux build only. (The collector's table is a table widget; the file
# dialog, Qt's own there, is made of a splitter and a tree view.)
STATIC_QT_WIDGET_TRIM_OPTIONS=(
    -DFEATURE_tabwidget=OFF -DFEATURE_tabbar=OFF
    -DFEATURE_statusbar=OFF -DFEATURE_progressdialog=OFF
    -DFEATURE_inputdialog=OFF -DFEATURE_errormessage=OFF -DFEATURE_sizegrip=OFF -DFEATURE_whatsthis=OFF
    -DFEATURE_listwidget=OFF -DFEATURE_treewidget=OFF
    -DFEATURE_columnview=OFF -DFEATURE_datawidgetmapper=OFF
)

# static_qt_prefix NAME TOOLCHAIN OPTION...: where that build is kept.
static_qt_prefix() {
    local name=$1 toolchain=$2 key
    shift 2
    key=$( { echo "$STATIC_QT_VERSION"; printf '%s\n' "$@"; cat "$toolchain"; } | sha256sum | cut -c1-12)
    echo "${XDG_CACHE_HOME:-$HOME/.cache}/stormflow/qt-$STATIC_QT_VERSION-$name-static-$key"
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

# build_static_qt WORK PREFIX LOG TOOLCHAIN OPTION...: unpacks the source in
# WORK, installs into PREFIX; the build's own output goes to LOG. Each step
# is checked by hand: the caller tests the result, which turns errexit off.
build_static_qt() {
    local work=$1 prefix=$2 log=$3 toolchain=$4 src
    shift 4
    cd "$work" || return 1
    echo "== unpacking the source" >"$log"
    apt-get source -qq qt6-base >>"$log" 2>&1 || { tail -n 20 "$log" >&2; return 1; }
    src=$(find . -mindepth 1 -maxdepth 1 -type d -name 'qt6-base-*' | head -n 1)
    case "$src" in
        *"$STATIC_QT_VERSION"*) ;;
        *) echo "stormflow: Debian's qt6-base is $src, not $STATIC_QT_VERSION" >&2; return 1 ;;
    esac
    echo "== configuring" >>"$log"
    cmake -S "$src" -B build -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DCMAKE_INSTALL_PREFIX="$prefix" \
        -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
        "$@" >>"$log" 2>&1 || { tail -n 40 "$log" >&2; return 1; }
    echo "== building" >>"$log"
    local built=$(wc -l <"$log")
    cmake --build build --parallel "$(nproc)" >>"$log" 2>&1 ||
        { tail -n "+$built" "$log" | grep -m 20 -B 2 -A 10 'error' >&2; return 1; }
    echo "== installing" >>"$log"
    cmake --install build >>"$log" 2>&1 || { tail -n 20 "$log" >&2; return 1; }
}

# How far a Qt build is: its stage, and ninja's step reached of the total.
qt_build_stage() {
    local stage step
    stage=$(grep '^== ' "$1" | tail -n 1 | cut -c4-) || true
    step=$(tail -c 65536 "$1" | grep -o '^\[[0-9]*/[0-9]*\]' | tail -n 1) || true
    [ "$stage" = building ] && [ -n "$step" ] && stage="building, step ${step:1:-1}"
    echo "$stage"
}

# ensure_static_qt LABEL PREFIX TOOLCHAIN OPTION...: builds that Qt into
# PREFIX unless a finished build is there.
ensure_static_qt() {
    local label=$1 prefix=$2 toolchain=$3
    shift 3
    # The stamp is written last: anything without it is a build that stopped.
    [ -f "$prefix/.complete" ] && return 0
    ensure_debian_sources
    echo "stormflow: building $label ($STATIC_QT_VERSION) into $prefix, once (see the README for how long it takes)"
    rm -rf "$prefix"
    mkdir -p "$(dirname "$prefix")"
    local work log="$prefix.log"
    work=$(mktemp -d "$(dirname "$prefix")/qt-build.XXXXXX")
    echo "stormflow: its output goes to $log; a line every half minute shows how far it is"
    local status=0 builder
    ( set +e; build_static_qt "$work" "$prefix" "$log" "$toolchain" "$@" ) &
    builder=$!
    report_progress "$label" "$log" "$builder" qt_build_stage
    wait "$builder" || status=$?
    rm -rf "$work"
    if [ "$status" -ne 0 ]; then
        rm -rf "$prefix"
        echo "stormflow: the build of $label failed" >&2
        return 1
    fi
    date -u +%FT%TZ >"$prefix/.complete"
}
