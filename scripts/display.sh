# Virtual X displays for the scripts and tests: one on a display number
# that is free, and waits for a window that hold while other programs'
# windows come and go on the same display. Sourced.

# start_xvfb SCREEN [OPTION...]: starts Xvfb with one screen of SCREEN
# (1280x800x24) on a free display that Xvfb picks itself; sets DISPLAY and
# XVFB_PID. If Xvfb fails, shows what it said and returns 1.
start_xvfb() {
    local screen=$1 number_file log
    shift
    number_file=$(mktemp)
    log=$(mktemp)
    # -displayfd: Xvfb takes the first free number and writes it once it is
    # ready, so two runs on one machine never meet.
    Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp "$@" 3>"$number_file" 2>"$log" &
    XVFB_PID=$!
    local _
    for _ in $(seq 100); do
        [ -s "$number_file" ] && break
        kill -0 "$XVFB_PID" 2>/dev/null || break
        sleep 0.1
    done
    if [ ! -s "$number_file" ]; then
        echo "stormflow: Xvfb did not start; it said:" >&2
        sed 's/^/    /' "$log" >&2
        kill "$XVFB_PID" 2>/dev/null || true
        rm -f "$number_file" "$log"
        return 1
    fi
    DISPLAY=":$(tr -dc 0-9 <"$number_file")"
    export DISPLAY XVFB_PID
    rm -f "$number_file" "$log"
}

# find_windows ARG...: the visible windows that xdotool search ARG... finds
# now, one id a line; none (and status 1) if it finds none. A window that
# vanishes while xdotool looks makes it fail with BadWindow: it looks again.
find_windows() {
    local ids _
    for _ in 1 2 3 4 5; do
        if ids=$(xdotool search --onlyvisible "$@" 2>/dev/null); then
            [ -n "$ids" ] && { echo "$ids"; return 0; }
        fi
        # Found nothing, or the search broke off: a moment, then again.
        sleep 0.1
    done
    return 1
}

# wait_for_window SECONDS ARG...: the first window that xdotool search
# ARG... finds, waiting up to SECONDS for one to show; status 1 if none did.
wait_for_window() {
    local deadline=$((SECONDS + $1)) ids
    shift
    while :; do
        if ids=$(find_windows "$@"); then
            echo "$ids" | head -n 1
            return 0
        fi
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.2
    done
}

# wait_for_window_of PID ARG...: the first window that xdotool search ARG...
# finds, waiting for as long as the program PID runs (a loaded machine may
# take long to show it; the caller's own time limit bounds the wait); status
# 1 once the program has ended without one.
wait_for_window_of() {
    local pid=$1 ids
    shift
    while :; do
        if ids=$(find_windows "$@"); then
            echo "$ids" | head -n 1
            return 0
        fi
        kill -0 "$pid" 2>/dev/null || return 1
        sleep 0.2
    done
}
