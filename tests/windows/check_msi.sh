#!/usr/bin/env bash
# check_msi.sh MSI STAGE NAME VERSION PREVIOUS: the installer in a fresh wine
# prefix, as an administrator would use it: the previous release installed
# silently (its MSI built from the same stage, with its version), this one
# upgrading it in place, the program started from where it was installed,
# an uninstall.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/display.sh"
msi=$1 stage=$2 name=$3 version=$4 previous=$5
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

# installed_version VERSION: one entry, one shortcut, the files, of VERSION.
installed_version() {
    for file in stormflow.exe THIRD-PARTY.txt LICENSE.txt; do
        [ -f "$program_dir/$file" ] || fail "$file is not in Program Files"
    done
    [ "$(shortcuts)" -eq 1 ] || fail "$(shortcuts) Start-menu shortcuts named $name, not one"
    [ "$(product_entries)" -eq 1 ] || fail "$(product_entries) uninstall entries named $name, not one"
    uninstall_entries | grep -q -F "\"DisplayVersion\"=\"$1\"" || fail "the entry is not of version $1"
    uninstall_entries | grep -q -F '"Publisher"="' || fail "the entry names no publisher"
}

echo "== the summary, as Windows shows it in the file's properties: Russian, in its code page"
/usr/bin/python3 - "$msi" "$name $version" <<'SUMMARY' || fail "the summary information is not Russian in code page 1251"
import struct, sys, olefile
data = olefile.OleFileIO(sys.argv[1]).openstream("\x05SummaryInformation").read()
offset = struct.unpack_from("<I", data, 44)[0]
props = {}
for i in range(struct.unpack_from("<I", data, offset + 4)[0]):
    pid, at = struct.unpack_from("<II", data, offset + 8 + 8 * i)
    vt = struct.unpack_from("<I", data, offset + at)[0] & 0xFFFF
    if vt == 30:
        size = struct.unpack_from("<I", data, offset + at + 4)[0]
        props[pid] = data[offset + at + 8:offset + at + 8 + size].rstrip(b"\0")
    elif vt == 2:
        props[pid] = struct.unpack_from("<h", data, offset + at + 4)[0]
subject, comments, template = (props[p].decode("cp1251") for p in (3, 6, 7))
print(f"codepage {props[1]}, subject «{subject}», comments «{comments}», template {template}")
sys.exit(0 if props[1] == 1251 and subject == sys.argv[2] and "СНиП" in comments and template == "x64;1049" else 1)
SUMMARY

echo "== silent install of the previous release, $previous"
cp -r "$stage" "$work/stage"
sed -i "s/Version=\"$version\"/Version=\"$previous\"/" "$work/stage/stormflow.wxs"
grep -q "Version=\"$previous\"" "$work/stage/stormflow.wxs" || fail "no version to set in the stage"
bash "$(dirname "$0")/../../packaging/windows/make-msi.sh" "$work/stage" "$work/previous.msi" "$name" "$name" "-" >/dev/null
wine msiexec /i "$work/previous.msi" /qn || fail "msiexec /i of $previous returned $?"
installed_version "$previous"

echo "== $(basename "$msi") upgrades it in place"
wine msiexec /i "$msi" /qn || fail "msiexec /i returned $?"
installed_version "$version"

echo "== the installed program shows its window"
wine "C:\\Program Files\\Stormflow\\stormflow.exe" &
program=$!
# Other tests' windows come and go on the same display meanwhile.
wait_for_window 60 --class stormflow.exe >/dev/null || fail "no window appeared"
kill "$program" 2>/dev/null || true
wineserver -k 2>/dev/null || true
wineserver -w

echo "== uninstall"
wine msiexec /x "$msi" /qn || fail "msiexec /x returned $?"
[ ! -e "$program_dir" ] || fail "Program Files still holds: $(ls "$program_dir")"
[ "$(shortcuts)" -eq 0 ] || fail "the shortcut is still there"
[ "$(product_entries)" -eq 0 ] || fail "the uninstall entry is still there"
if wine reg query 'HKLM\Software\Stormflow' >/dev/null 2>&1; then fail "its registry key is still there"; fi
echo "the installer installs, upgrades and uninstalls cleanly"
