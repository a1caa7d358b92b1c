#!/usr/bin/env bash
# run_logged.sh TEST.exe: runs a Qt Test program under wine and prints its
# log, which does not come through its standard output there.
log=$(mktemp)
trap 'rm -f "$log"' EXIT
wine "$1" -o "$log,txt"
status=$?
tr -d '\r' <"$log"
exit "$status"
