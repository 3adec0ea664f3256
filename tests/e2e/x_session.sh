# The program on a virtual X server of its own, driven by xdotool and looked at with x11_probe; sourced by
# desktop_run.sh, which sets program, probe, work and scenario, and before start_x_session:
#   screen            the screen's size, 1280x1024 unless told
#   window_manager    "openbox" to frame the windows as a desktop does, empty for a bare server
#   program_env       variables the program starts with, as "NAME=value"
#   listener          "orca" to start Orca (orca_session.sh) before the program on each fresh server; "at-spi"
#                     for a screen reader's client that desktop_run.sh starts the program for

wait_seconds=${CORVANTIS_E2E_WAIT:-30}
screen=1280x1024
window_manager=
program_env=()
listener=
xvfb_pid=
wm_pid=
program_pid=

log() { echo "desktop_run[$scenario]: $*"; }

fail() {
    echo "desktop_run[$scenario]: FAIL: $*" >&2
    if [[ -s $work/program.log ]]; then
        echo "--- program output ---" >&2
        cat "$work/program.log" >&2
    fi
    # A failure inside $( ) ends the whole run, not only its subshell.
    ((BASH_SUBSHELL == 0)) || kill -USR1 "$$"
    exit 1
}
trap 'exit 1' USR1

skip() {
    echo "desktop_run[$scenario]: SKIP: $*"
    exit 77
}

finish() {
    local status=$?
    [[ -n $program_pid ]] && kill -KILL "$program_pid" 2>/dev/null
    [[ -n $wm_pid ]] && kill -TERM "$wm_pid" 2>/dev/null
    [[ $listener == orca ]] && stop_orca
    [[ -n $xvfb_pid ]] && kill -TERM "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    exit "$status"
}
trap finish EXIT

require_x_tools() {
    command -v Xvfb >/dev/null || skip "Xvfb is not installed (Debian package xvfb): no X server to run on"
    command -v xdotool >/dev/null || fail "xdotool is missing (Debian package xdotool; scripts/setup installs it)"
    [[ -x $program ]] || fail "no program at $program: build the corvantis target first"
    if [[ -n $window_manager ]]; then
        command -v "$window_manager" >/dev/null || fail "$window_manager is missing (scripts/setup installs it)"
    fi
}

start_xvfb() {
    # Xvfb picks a free display itself and writes its number once it accepts clients.
    Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp 3>"$work/display" >>"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    local deadline=$((SECONDS + 15))
    while [[ ! -s $work/display ]]; do
        kill -0 "$xvfb_pid" 2>/dev/null || return 1
        ((SECONDS < deadline)) || return 1
        sleep 0.1
    done
    export DISPLAY=":$(tr -d '[:space:]' <"$work/display")"
    # A client must get through before the program is started; a server that refuses it is replaced.
    until xdotool getdisplaygeometry >/dev/null 2>&1; do
        ((SECONDS < deadline)) || return 1
        sleep 0.1
    done
    [[ -z $window_manager ]] || start_window_manager
}

# A window manager is running once it has named its check window on the root window. One that cannot reach
# the server (an old one still holding the display's socket, as above) fails the start, which is then tried
# again on a new server.
start_window_manager() {
    "$window_manager" --sm-disable >>"$work/$window_manager.log" 2>&1 &
    wm_pid=$!
    local deadline=$((SECONDS + wait_seconds))
    until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; do
        if ! kill -0 "$wm_pid" 2>/dev/null || ((SECONDS >= deadline)); then
            log "$window_manager did not start on $DISPLAY: $(tail -n 1 "$work/$window_manager.log")"
            kill -TERM "$wm_pid" 2>/dev/null
            wm_pid=
            return 1
        fi
        sleep 0.1
    done
}

stop_xvfb() {
    kill -TERM "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    xvfb_pid=
    rm -f "$work/display"
}

program_alive() { kill -0 "$program_pid" 2>/dev/null; }

# The program as a user of an X session starts it: no arguments unless given, and no platform chosen for
# it by the test runner or by a Wayland session the tests happen to run in.
start_program() {
    env -u QT_QPA_PLATFORM -u QT_QPA_PLATFORMTHEME -u WAYLAND_DISPLAY -u XDG_SESSION_TYPE "${program_env[@]}" \
        "$program" "$@" >>"$work/program.log" 2>&1 &
    program_pid=$!
}

# The visible window of the program with exactly this title (xdotool matches names loosely).
find_window() {
    local id pattern
    # Titles hold characters that are special in the pattern: "Corvantis*", "Summary (2)".
    pattern=$(sed 's/[][\.*^$(){}?+|]/\\&/g' <<<"$1")
    for id in $(xdotool search --all --onlyvisible --pid "$program_pid" --name "^$pattern\$" 2>/dev/null); do
        if [[ $(xdotool getwindowname "$id" 2>/dev/null) == "$1" ]]; then
            echo "$id"
            return 0
        fi
    done
    return 1
}

wait_window() {
    local deadline=$((SECONDS + wait_seconds)) id
    until id=$(find_window "$1"); do
        program_alive || fail "the program ended while waiting for the window \"$1\""
        find_window "Input Error" >/dev/null && fail "the program refused the typed inputs"
        ((SECONDS < deadline)) || fail "no window \"$1\" within $wait_seconds seconds"
        sleep 0.1
    done
    echo "$id"
}

wait_gone() {
    local deadline=$((SECONDS + wait_seconds))
    while find_window "$1" >/dev/null; do
        ((SECONDS < deadline)) || fail "the window \"$1\" is still open after $wait_seconds seconds"
        sleep 0.1
    done
}

# Waits until this window, which may share its title with the message that follows it, has gone.
wait_window_gone() {
    local id=$1 title=$2 deadline=$((SECONDS + wait_seconds))
    while xdotool search --all --onlyvisible --pid "$program_pid" --name "^$title\$" 2>/dev/null | grep -qx "$id"; do
        ((SECONDS < deadline)) || fail "the window \"$title\" is still open after $wait_seconds seconds"
        sleep 0.1
    done
}

# Waits until a command succeeds, such as a file's arrival, for the program saves once its dialog has
# closed and a loaded machine may take a moment over it; fails with the message otherwise.
wait_until() {
    local message=$1 deadline=$((SECONDS + wait_seconds))
    shift
    until "$@"; do
        ((SECONDS < deadline)) || fail "$message"
        sleep 0.1
    done
}

# Gives a window the keyboard, as a window manager does when the user clicks it; with a window manager
# running, by asking it.
focus() {
    if [[ -n $wm_pid ]]; then
        xdotool windowactivate --sync "$1" || fail "could not activate window $1"
    else
        xdotool windowfocus --sync "$1" || fail "could not give the keyboard to window $1"
    fi
}

keys() {
    xdotool key --delay 30 "$@" || fail "xdotool could not press $*"
}

# Types text into the focused widget.
type_text() {
    xdotool type --delay 30 "$1" || fail "xdotool could not type"
}

# Asks a window to close as a window manager's close control does.
ask_to_close() {
    "$probe" close "$1" || fail "could not ask the window \"$2\" to close"
}

# Waits until the window's frame, as the window manager tells its extents, lies inside the screen; the program
# may move the window once the frame is known.
frame_inside_screen() {
    local id=$1 name=$2 deadline=$((SECONDS + wait_seconds)) x y width height extents left right top bottom
    local screen_width=${screen%x*} screen_height=${screen#*x}
    while :; do
        x=$(xwininfo -id "$id" | awk '/Absolute upper-left X/ {print $4}')
        y=$(xwininfo -id "$id" | awk '/Absolute upper-left Y/ {print $4}')
        width=$(xwininfo -id "$id" | awk '/Width:/ {print $2}')
        height=$(xwininfo -id "$id" | awk '/Height:/ {print $2}')
        extents=$(xprop -id "$id" _NET_FRAME_EXTENTS | sed -n 's/.*= *//p' | tr -d ' ')
        if [[ -n $extents && -n $x ]]; then
            IFS=, read -r left right top bottom <<<"$extents"
            if ((x - left >= 0 && y - top >= 0 && x + width + right <= screen_width &&
                y + height + bottom <= screen_height)); then
                log "\"$name\" is framed inside the screen: ${width}x$height at $x,$y, frame $extents"
                return 0
            fi
        fi
        ((SECONDS < deadline)) || fail "the frame of \"$name\" passes the ${screen} screen:" \
            "${width}x$height at $x,$y, frame extents ${extents:-none}"
        sleep 0.2
    done
}

# Raises the window (or looks at the whole screen, for root) and waits until it shows more colours than
# a blank or half-drawn window would.
check_drawn() {
    local id=$1 name=$2 deadline=$((SECONDS + wait_seconds)) count=0
    [[ $id == root ]] || xdotool windowraise "$id"
    while :; do
        count=$("$probe" colours "$id" "$work/$name.ppm") || fail "could not read the pixels of \"$name\""
        ((count >= 32)) && break
        ((SECONDS < deadline)) || fail "the window \"$name\" shows only $count colours: it looks blank"
        sleep 0.2
    done
    log "\"$name\" is drawn with $count colours"
}

wait_exit() {
    local deadline=$((SECONDS + wait_seconds)) status
    while program_alive; do
        ((SECONDS < deadline)) || fail "the program is still running $wait_seconds seconds after $1"
        sleep 0.1
    done
    wait "$program_pid"
    status=$?
    program_pid=
    ((status == 0)) || fail "the program ended with status $status after $1"
    log "the program ended with status 0 after $1"
}

# The server frees the windows of a client that has gone a moment after its connection closes.
no_window_left() {
    local title deadline=$((SECONDS + wait_seconds))
    for title in "$@"; do
        while [[ -n $(xdotool search --name "^$title\$" 2>/dev/null) ]]; do
            ((SECONDS < deadline)) || fail "a window \"$title\" is still there after the program ended"
            sleep 0.1
        done
    done
}

# Waits for the first window of the program, which has this title. Status 2: the program could not reach
# the X server. Sets first to the window.
wait_first_window() {
    local deadline=$((SECONDS + wait_seconds))
    until first=$(find_window "$1"); do
        if ! program_alive; then
            grep -q "could not connect to display" "$work/program.log" && return 2
            fail "the program ended while waiting for the window \"$1\""
        fi
        ((SECONDS < deadline)) || fail "no window \"$1\" within $wait_seconds seconds"
        sleep 0.1
    done
}

# Starts an X server, the listener and the program, whose first window has the title given. A display number
# given up by a server that is still shutting down can be handed out again while the old server holds its
# socket; a program that then cannot connect is started again on a new server.
start_x_session() {
    local attempt try
    for attempt in 1 2 3; do
        for try in 1 2 3; do
            start_xvfb && break
            stop_xvfb
            ((try < 3)) || {
                cat "$work/xvfb.log" >&2
                skip "Xvfb could not start here"
            }
        done
        log "X server on $DISPLAY"
        [[ $listener == orca ]] && start_orca
        start_program
        wait_first_window "$1" && return 0
        ((attempt < 3)) || fail "the program could not connect to three fresh X servers"
        log "the program could not connect to $DISPLAY; starting over on a new X server"
        wait "$program_pid"
        program_pid=
        [[ $listener == orca ]] && stop_orca
        stop_xvfb
    done
}
