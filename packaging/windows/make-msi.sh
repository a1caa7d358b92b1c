#!/usr/bin/env bash
# make-msi.sh STAGE OUT.msi NAME DESCRIPTION DOWNGRADE_MESSAGE
# Builds the installer from STAGE/stormflow.wxs and the files beside it, then
# writes the Russian texts into its tables. wixl keeps no Cyrillic: it stores
# strings in the code page of the build machine's locale and marks them as
# the installing machine's, so the database is set to code page 1251 and the
# texts are put in afterwards with SQL, which libmsi converts on saving. The
# summary information it writes as UTF-8 whatever its code page says:
# summary-codepage.py writes it again in code page 1251.
set -euo pipefail
stage=$1 out=$2 name=$3 description=$4 downgrade=$5
cd "$stage"
wixl -a x64 -o "$out.tmp" stormflow.wxs
printf '\r\n\r\n1251\t_ForceCodepage\r\n' >_ForceCodepage.idt
msibuild "$out.tmp" -i _ForceCodepage.idt \
    -q "UPDATE \`Property\` SET \`Value\` = '$name' WHERE \`Property\` = 'ProductName'" \
    -q "UPDATE \`Shortcut\` SET \`Name\` = '$name', \`Description\` = '$description' WHERE \`Shortcut\` = 'StartMenuShortcut'" \
    -q "UPDATE \`LaunchCondition\` SET \`Description\` = '$downgrade' WHERE \`Condition\` = 'NOT WIX_DOWNGRADE_DETECTED'"
# The summary's subject and comments in its code page, and its language.
/usr/bin/python3 "$(dirname "$0")/summary-codepage.py" "$out.tmp" "x64;1049"
mv "$out.tmp" "$out"
