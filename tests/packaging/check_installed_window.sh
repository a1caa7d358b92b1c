#!/usr/bin/env bash
# Starts the installed program on a virtual X display and waits for its
# window to be mapped, however long a loaded machine takes, within the test's
# own time limit; the program must still be running then.
set -euo pipefail
program="$1"

exec xvfb-run -a -s "-screen 0 800x600x24" bash -c '
    set -euo pipefail
    source "$2"
    env -u QT_QPA_PLATFORM "$1" &
    pid=$!
    if ! wait_for_window_of "$pid" --all --pid "$pid" --class stormflow >/dev/null; then
        echo "installed program: ended without a window" >&2
        kill "$pid" 2>/dev/null || true
        exit 1
    fi
    kill -0 "$pid" || { echo "installed program: ended after showing its window" >&2; exit 1; }
    kill "$pid"
    echo "installed program: window shown"
' _ "$program" "$(dirname "${BASH_SOURCE[0]}")/../../scripts/display.sh"
