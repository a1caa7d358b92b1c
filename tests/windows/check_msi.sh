#!/usr/bin/env bash
# check_msi.sh MSI STAGE NAME VERSION: the installer in a fresh wine prefix,
# as an administrator would use it: a silent install, the program started
# from where it was installed, an upgrade by a higher version, an uninstall.
set -euo pipefail
msi=$1 stage=$2 name=$3 version=$4
work=$(mktemp -d)
export WINEPREFIX="$work/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
trap 'wineserver -k 2>/dev/null || true; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

wineboot -i >/dev/null 2>&1
wineserver -w
program_dir="$WINEPREFIX/drive_c/Program Files/Stormflow"

# What the installed programs list says of the product, as NAME=VALUE lines.
uninstall_entries() {
    wine reg export 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall' "$work/uninstall.reg" /y >/dev/null 2>&1
    iconv -f UTF-16LE -t UTF-8 "$work/uninstall.reg" | tr -d '\r'
}
# The uninstall entries that carry the product's name.
product_entries() { uninstall_entries | grep -c -F "\"DisplayName\"=\"$name\"" || true; }
shortcuts() { find "$WINEPREFIX/drive_c" -name "$name.lnk" | wc -l; }

echo "== silent install of $(basename "$msi")"
wine msiexec /i "$msi" /qn || fail "msiexec /i returned $?"
for file in stormflow.exe THIRD-PARTY.txt LICENSE.txt; do
    [ -f "$program_dir/$file" ] || fail "$file is not in Program Files"
done
[ "$(shortcuts)" -eq 1 ] || fail "no Start-menu shortcut named $name"
[ "$(product_entries)" -eq 1 ] || fail "no uninstall entry named $name"
uninstall_entries | grep -q -F "\"DisplayVersion\"=\"$version\"" || fail "the entry is not of version $version"
uninstall_entries | grep -q -F '"Publisher"="' || fail "the entry names no publisher"

echo "== the installed program shows its window"
wine "C:\\Program Files\\Stormflow\\stormflow.exe" &
program=$!
timeout 60 xdotool search --sync --onlyvisible --class stormflow.exe >/dev/null || fail "no window appeared"
kill "$program" 2>/dev/null || true
wineserver -k 2>/dev/null || true
wineserver -w

echo "== upgrade by a higher version"
next=$(echo "$version" | awk -F. '{ printf "%d.%d.%d", $1, $2, $3 + 1 }')
cp -r "$stage" "$work/stage"
sed -i "s/Version=\"$version\"/Version=\"$next\"/" "$work/stage/stormflow.wxs"
bash "$(dirname "$0")/../../packaging/windows/make-msi.sh" "$work/stage" "$work/next.msi" "$name" "$name" "-" >/dev/null
wine msiexec /i "$work/next.msi" /qn || fail "the upgrade returned $?"
[ "$(product_entries)" -eq 1 ] || fail "$(product_entries) uninstall entries after the upgrade, not one"
uninstall_entries | grep -q -F "\"DisplayVersion\"=\"$next\"" || fail "the entry is not of version $next"
[ "$(shortcuts)" -eq 1 ] || fail "$(shortcuts) shortcuts after the upgrade, not one"
[ -f "$program_dir/stormflow.exe" ] || fail "the program is gone after the upgrade"

echo "== uninstall"
wine msiexec /x "$work/next.msi" /qn || fail "msiexec /x returned $?"
[ ! -e "$program_dir" ] || fail "Program Files still holds: $(ls "$program_dir")"
[ "$(shortcuts)" -eq 0 ] || fail "the shortcut is still there"
[ "$(product_entries)" -eq 0 ] || fail "the uninstall entry is still there"
if wine reg query 'HKLM\Software\Stormflow' >/dev/null 2>&1; then fail "its registry key is still there"; fi
echo "the installer installs, upgrades and uninstalls cleanly"
