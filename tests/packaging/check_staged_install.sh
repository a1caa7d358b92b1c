#!/usr/bin/env bash
# Installs the build into a staging folder and checks that every file is in
# its place and that the desktop file, icon and metainfo name each other.
set -euo pipefail
build="$1" stage="$2" id="$3" icons="$4"

rm -rf "$stage"
cmake --install "$build" --prefix "$stage" >/dev/null

fail() { echo "staged install: $*" >&2; exit 1; }
expect_file() { [ -f "$stage/$1" ] || fail "missing $1"; }

expect_file bin/stormflow
[ -x "$stage/bin/stormflow" ] || fail "bin/stormflow is not executable"
expect_file "share/applications/$id.desktop"
expect_file "share/icons/hicolor/scalable/apps/$id.svg"
expect_file "share/metainfo/$id.metainfo.xml"
expect_file share/man/man1/stormflow.1.gz
expect_file share/doc/stormflow/copyright
expect_file share/doc/stormflow/changelog.gz
for icon in "$icons"/*.png; do
    expect_file "share/icons/hicolor/$(basename "$icon" .png)/apps/$id.png"
done

desktop="$stage/share/applications/$id.desktop"
grep -qx "Icon=$id" "$desktop" || fail "the desktop file does not name the icon $id"
grep -qx "Exec=stormflow" "$desktop" || fail "the desktop file does not start stormflow"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$stage/share/metainfo/$id.metainfo.xml" ||
    fail "the metainfo does not launch $id.desktop"
grep -q "<svg" "$stage/share/icons/hicolor/scalable/apps/$id.svg" || fail "the icon is not an SVG"
echo "staged install: all files in place under $stage"
