# dxflib, which writes the profile's DXF, for the programs built static
# (Windows, the one-file Linux program): Debian's own source of the package
# the other builds link (libdxflib-dev), unpacked once into the user's
# cache; CMake builds it with each program's compiler (cmake/dxflib.cmake).
# Sourced by scripts/static-qt.sh; ensure_dxflib_source sets
# STORMFLOW_DXFLIB_SOURCE.

ensure_dxflib_source() {
    local dir="$STORMFLOW_CACHE/dxflib-source"
    if [ ! -f "$dir/.complete" ]; then
        echo "stormflow: fetching dxflib's source from Debian (once, into $dir)"
        ensure_packages dpkg-dev
        ensure_debian_sources || return 1
        rm -rf "$dir"
        mkdir -p "$dir"
        (cd "$dir" && apt-get source -qq dxflib >/dev/null 2>&1) || { echo "stormflow: apt-get source dxflib failed" >&2; return 1; }
        local unpacked
        unpacked=$(find "$dir" -mindepth 1 -maxdepth 1 -type d -name 'dxflib-*' | head -n 1)
        [ -n "$unpacked" ] && [ -f "$unpacked/src/dl_dxf.cpp" ] || { echo "stormflow: no dxflib source in $dir" >&2; return 1; }
        ln -sfn "$unpacked" "$dir/src-tree"
        touch "$dir/.complete"
    fi
    STORMFLOW_DXFLIB_SOURCE=$(readlink -f "$dir/src-tree")
    export STORMFLOW_DXFLIB_SOURCE
}
