#!/usr/bin/env bash
# Runs the built program on a virtual X server as a user would start it (no arguments, no platform
# override) and drives it by keyboard with xdotool, checking every window by its title and its pixels.
#   desktop_run.sh <corvantis> <x11_probe> <work-dir> <scenario>
# Scenarios: calculate (agree with Return, fill the form, calculate with Return, open every pop-up with Return
# or the keypad's Enter and close each with Ctrl+W, open them again, close the main window and discard the
# form at the save question),
# decline (answer "No", dismiss the farewell), close_disclaimer (close the gate with its close control),
# hear_figures (calculate, then read every figure of the results window with a screen reader's AT-SPI
# client, step the max box a year and read again; run it inside dbus-run-session), plans (save a plan with
# Ctrl+S, start again with it as the argument, calculate, export the schedules with Ctrl+E, close with
# Ctrl+W after saving the report with Ctrl+Shift+S and cancelling Ctrl+P's print dialog, open a refused plan
# with Ctrl+O, Help > About, change a field, cancel Ctrl+Q's save question with Escape, then save with Return
# at the question of a second Ctrl+Q).
# window_manager (on a 1024 x 600 screen under openbox, which frames windows with a title bar and borders:
# calculate, open Summary, Calculations and Visual from the results window, and see every frame inside the
# screen).
# Exit status 77 (a skip) only when no X server can be started here.
set -uo pipefail

program=$1
probe=$2
work=$3
scenario=$4
here=$(cd "$(dirname "$0")" && pwd)

wait_seconds=${CORVANTIS_E2E_WAIT:-30}
xvfb_pid=
program_pid=

log() { echo "desktop_run[$scenario]: $*"; }

finish() {
    local status=$?
    [[ -n $program_pid ]] && kill -KILL "$program_pid" 2>/dev/null
    [[ -n ${wm_pid:-} ]] && kill -TERM "$wm_pid" 2>/dev/null
    [[ $scenario == hear_orca* ]] && stop_orca
    [[ -n $xvfb_pid ]] && kill -TERM "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    exit "$status"
}
trap finish EXIT

fail() {
    echo "desktop_run[$scenario]: FAIL: $*" >&2
    if [[ -s $work/program.log ]]; then
        echo "--- program output ---" >&2
        cat "$work/program.log" >&2
    fi
    exit 1
}

skip() {
    echo "desktop_run[$scenario]: SKIP: $*"
    exit 77
}

# A run that enters a session of its own starts again in the folder it prepared.
if [[ -z ${CORVANTIS_ORCA_SESSION:-} ]]; then
    rm -rf "$work"
    mkdir -p "$work"
fi

command -v Xvfb >/dev/null || skip "Xvfb is not installed (Debian package xvfb): no X server to run on"
command -v xdotool >/dev/null || fail "xdotool is missing (Debian package xdotool; scripts/setup installs it)"
[[ -x $program ]] || fail "no program at $program: build the corvantis target first"
# Debian's interpreter, which its python3-pyatspi serves, even when another python3 comes first in PATH.
python=/usr/bin/python3
[[ -x $python ]] || python=python3
if [[ $scenario == hear_figures ]]; then
    [[ -n ${DBUS_SESSION_BUS_ADDRESS:-} ]] || fail "hear_figures needs its own session bus: run it in dbus-run-session"
    "$python" -c "import pyatspi" 2>/dev/null ||
        fail "python3 cannot import pyatspi (Debian packages python3-pyatspi, at-spi2-core; scripts/setup)"
fi

if [[ $scenario == hear_orca* ]]; then
    for tool in orca speech-dispatcher espeak-ng; do
        command -v "$tool" >/dev/null || fail "$tool is missing (scripts/setup installs it)"
    done
    source "$here/orca_session.sh"
    enter_orca_session
fi

screen=1280x1024
[[ $scenario == window_manager ]] && screen=1024x600
if [[ $scenario == window_manager ]]; then
    command -v openbox >/dev/null || fail "openbox is missing (scripts/setup installs it)"
fi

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
    [[ $scenario == window_manager ]] || return 0
    start_window_manager
}

wm_pid=
# A window manager is running once it has named its check window on the root window. One that cannot reach
# the server (an old one still holding the display's socket, as above) fails the start, which is then tried
# again on a new server.
start_window_manager() {
    openbox --sm-disable >>"$work/openbox.log" 2>&1 &
    wm_pid=$!
    local deadline=$((SECONDS + wait_seconds))
    until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; do
        if ! kill -0 "$wm_pid" 2>/dev/null || ((SECONDS >= deadline)); then
            log "openbox did not start on $DISPLAY: $(tail -n 1 "$work/openbox.log")"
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

# The program saves once its dialog has closed, and a loaded machine may take a moment over it.
wait_file() {
    local deadline=$((SECONDS + wait_seconds))
    until [[ -s $1 ]]; do
        ((SECONDS < deadline)) || fail "$2"
        sleep 0.1
    done
}

# Gives a window the keyboard, as a window manager does when the user clicks it; with a window manager
# running, by asking it.
focus() {
    if [[ -n ${wm_pid:-} ]]; then
        xdotool windowactivate --sync "$1" || fail "could not activate window $1"
    else
        xdotool windowfocus --sync "$1" || fail "could not give the keyboard to window $1"
    fi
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

keys() {
    xdotool key --delay 30 "$@" || fail "xdotool could not press $*"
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

all_titles=("Disclaimer" "Corvantis" "Brenmoor Financial Group Calculator" "Summary" "Calculations" "Visual"
    "2025 Tax Guide" "Goodbye" "Input Error" "Save Plan" "Open Plan" "Export Schedules as CSV" "About Corvantis"
    "Save Report as PDF" "Print" "Save Changes" "How the Calculation Works" "Compare Plans" "Sensitivity Grid")

# The program as a user of an X session starts it: no arguments unless given, and no platform chosen for
# it by the test runner or by a Wayland session the tests happen to run in.
start_program() {
    local hearing=()
    # Qt's bridge otherwise waits for a desktop to say that assistive technology is wanted.
    [[ $scenario == hear_figures ]] && hearing=(QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1)
    env -u QT_QPA_PLATFORM -u QT_QPA_PLATFORMTHEME -u WAYLAND_DISPLAY -u XDG_SESSION_TYPE "${hearing[@]}" \
        "$program" "$@" >>"$work/program.log" 2>&1 &
    program_pid=$!
}

# Waits for the disclaimer, the first window. Status 2: the program could not reach the X server.
wait_first_window() {
    local deadline=$((SECONDS + wait_seconds))
    until disclaimer=$(find_window "Disclaimer"); do
        if ! program_alive; then
            grep -q "could not connect to display" "$work/program.log" && return 2
            fail "the program ended while waiting for the window \"Disclaimer\""
        fi
        ((SECONDS < deadline)) || fail "no window \"Disclaimer\" within $wait_seconds seconds"
        sleep 0.1
    done
}

# A display number given up by a server that is still shutting down can be handed out again while the
# old server holds its socket; a program that then cannot connect is started again on a new server.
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
    [[ $scenario == hear_orca* ]] && start_orca
    start_program
    wait_first_window && break
    ((attempt < 3)) || fail "the program could not connect to three fresh X servers"
    log "the program could not connect to $DISPLAY; starting over on a new X server"
    wait "$program_pid"
    program_pid=
    [[ $scenario == hear_orca* ]] && stop_orca
    stop_xvfb
done
check_drawn "$disclaimer" disclaimer

# Agrees, types the plan and presses Calculate, each button with the key given (space unless told); sets
# main and results to the two windows.
calculate_plan() {
    local press=${1:-space}
    # The agree button is first in the keyboard order.
    focus "$disclaimer"
    keys "$press"
    main=$(wait_window "Corvantis") || exit 1
    wait_gone "Disclaimer"

    focus "$main"
    for value in 40 65 7 10000 50000 15 25 40000; do
        xdotool type --delay 30 "$value" || fail "xdotool could not type"
        keys Tab
    done
    # The check box, then Calculate.
    keys space Tab "$press"
    results=$(wait_window "Brenmoor Financial Group Calculator") || exit 1
}

# Answers a file dialog with a path typed over whatever name it suggests.
answer_file_dialog() {
    local dialog
    dialog=$(wait_window "$1") || exit 1
    focus "$dialog"
    keys ctrl+a
    xdotool type --delay 20 "$2" || fail "xdotool could not type"
    keys Return
    # The message that follows may carry the dialog's title, so it is this window that must go.
    local deadline=$((SECONDS + wait_seconds))
    while xdotool search --all --onlyvisible --pid "$program_pid" --name "^$1\$" 2>/dev/null | grep -qx "$dialog"; do
        ((SECONDS < deadline)) || fail "the dialog \"$1\" is still open after $wait_seconds seconds"
        sleep 0.1
    done
}

# Dismisses the message box with this title, which must appear.
dismiss_box() {
    local box
    box=$(wait_window "$1") || exit 1
    focus "$box"
    keys Return
    wait_gone "$1"
}

fill_form() {
    focus "$1"
    for value in 40 65 7 10000 50000 15 25 40000; do
        xdotool type --delay 30 "$value" || fail "xdotool could not type"
        keys Tab
    done
}

# The labels of the fields after Current Age, as Orca says them.
later_labels=("End Age:" "Assumed Growth (%):" "Annual Contributions:" "Starting Principal:"
    "Long Term Capital Gains Tax Rate (%):" "Desired Distribution Period (years):" "Desired Annual Distribution:")

# Types the typical plan from Current Age on, hearing each field's label before typing into it: while a screen
# reader listens, Qt holds every key until it answers, and keys typed far ahead of it can be lost.
type_plan_heard() {
    local values=(65 7 10000 50000 15 25 40000) i
    type_text 40
    for i in "${!later_labels[@]}"; do
        hear Tab "${later_labels[$i]} text"
        type_text "${values[$i]}"
    done
}

# Agrees to the disclaimer once Orca has read it, then types the typical plan as Orca listens, leaving the
# keyboard on Do Not Derisk: where the runs in the what-if and Market Risk windows start.
agree_and_type_plan_heard() {
    wait_heard "$orca_ready_mark" "I Agree and Understand push button"
    focus "$disclaimer"
    keys space
    main=$(wait_window "Corvantis") || exit 1
    wait_gone "Disclaimer"
    hear_focus "$main" "Current Age: text"
    type_plan_heard
    # Leaving the last field writes its thousands with commas, as the windows opened from the form show them.
    hear Tab "Do Not Derisk (Use 7.5% growth) check box not checked"
}

case $scenario in
window_manager)
    calculate_plan
    frame_inside_screen "$main" main_window
    frame_inside_screen "$results" results_window
    # The buttons follow the max box's selector: four Tabs reach Summary, one more each of the others.
    tabs=(Tab Tab Tab Tab)
    for title in "Summary" "Calculations" "Visual"; do
        focus "$results"
        keys "${tabs[@]}" space
        popup=$(wait_window "$title") || exit 1
        frame_inside_screen "$popup" "$title"
        tabs=(Tab)
    done
    check_drawn "$popup" visual
    "$probe" close "$main" || fail "could not ask the main window to close"
    question=$(wait_window "Save Changes") || exit 1
    focus "$question"
    keys d
    wait_exit "the main window was closed and its form discarded"
    ;;
plans)
    files=$work/files
    mkdir -p "$files"
    focus "$disclaimer"
    keys space
    main=$(wait_window "Corvantis") || exit 1
    wait_gone "Disclaimer"
    fill_form "$main"
    keys space # Do Not Derisk
    wait_window "Corvantis*" >/dev/null || exit 1
    focus "$main"
    keys ctrl+s
    answer_file_dialog "Save Plan" "$files/retire"
    wait_file "$files/retire.corvantis" "Ctrl+S saved no plan at $files/retire.corvantis"
    # Saved, the title names the plan and drops the mark.
    wait_window "retire — Corvantis" >/dev/null || exit 1
    grep -q '"annual_contrib": "10,000"' "$files/retire.corvantis" || fail "the plan does not hold the form"
    grep -q '"do_not_derisk": true' "$files/retire.corvantis" || fail "the plan lost the check box"
    log "Ctrl+S saved the plan"
    focus "$main"
    keys ctrl+q
    wait_exit "Ctrl+Q"

    # As a file manager starts it: the plan's path as the argument, the disclaimer first.
    start_program "$files/retire.corvantis"
    wait_first_window
    focus "$disclaimer"
    keys space
    main=$(wait_window "retire — Corvantis") || exit 1
    # Only a form filled from the plan calculates: Calculate is nine steps after the first field.
    focus "$main"
    keys Tab Tab Tab Tab Tab Tab Tab Tab Tab space
    results=$(wait_window "Brenmoor Financial Group Calculator") || exit 1
    check_drawn "$results" results_window
    log "the plan named on the command line filled the form"

    focus "$results"
    keys ctrl+e
    answer_file_dialog "Export Schedules as CSV" "$files/schedules"
    # The files are written on a thread of their own, and the status bar, not a box, says when.
    deadline=$((SECONDS + wait_seconds))
    until [[ -s $files/schedules-desired.csv && $(wc -l <"$files/schedules-max.csv" 2>/dev/null) -eq 26 ]]; do
        ((SECONDS < deadline)) || fail "Ctrl+E wrote no schedules within $wait_seconds seconds"
        sleep 0.1
    done
    ! find_window "Export Schedules as CSV" >/dev/null || fail "a finished export stopped the user with a box"
    for name in schedules-max.csv schedules-desired.csv; do
        [[ $(head -n 1 "$files/$name") == year,age,pre_tax,tax,post_tax,cumulative_tax,cumulative_post_tax,balance_after ]] ||
            fail "Ctrl+E wrote no schedule $name"
    done
    [[ $(wc -l <"$files/schedules-max.csv") -eq 26 ]] || fail "the max schedule does not hold 25 years"
    log "Ctrl+E exported both schedules"
    focus "$results"
    keys ctrl+shift+s
    answer_file_dialog "Save Report as PDF" "$files/report"
    deadline=$((SECONDS + wait_seconds))
    until [[ $(head -c 5 "$files/report.pdf" 2>/dev/null) == %PDF- ]] && ! find_window "Save Report as PDF" >/dev/null; do
        ((SECONDS < deadline)) || fail "Ctrl+Shift+S wrote no report at $files/report.pdf"
        sleep 0.1
    done
    log "Ctrl+Shift+S saved the report"
    focus "$results"
    keys ctrl+p
    print=$(wait_window "Print") || exit 1
    focus "$print"
    keys Escape
    wait_gone "Print"
    log "Ctrl+P offered the print dialog"
    focus "$results"
    keys ctrl+w
    wait_gone "Brenmoor Financial Group Calculator"

    printf '{"corvantis_plan": 2}\n' >"$files/newer.corvantis"
    focus "$main"
    keys ctrl+o
    answer_file_dialog "Open Plan" "$files/newer.corvantis"
    dismiss_box "Open Plan"
    log "Ctrl+O refused a plan of a newer format"
    focus "$main"
    keys alt+h a
    dismiss_box "About Corvantis"

    # A changed field: Ctrl+Q asks; Escape cancels and everything stays; Return saves to the plan's file.
    # Calculate still holds the keyboard; Tab comes round to Current Age.
    focus "$main"
    keys Tab ctrl+a
    xdotool type --delay 30 "41" || fail "xdotool could not type"
    main=$(wait_window "retire* — Corvantis") || exit 1
    keys ctrl+q
    question=$(wait_window "Save Changes") || exit 1
    focus "$question"
    keys Escape
    wait_gone "Save Changes"
    program_alive || fail "the program ended although the save question was cancelled"
    find_window "retire* — Corvantis" >/dev/null || fail "cancelling the save question changed the main window"
    grep -q '"current_age": "40"' "$files/retire.corvantis" || fail "cancelling the save question wrote the plan"
    log "Escape at Ctrl+Q's save question kept the program and the plan as they were"
    focus "$main"
    keys ctrl+q
    question=$(wait_window "Save Changes") || exit 1
    focus "$question"
    keys Return
    wait_exit "Ctrl+Q and Save"
    grep -q '"current_age": "41"' "$files/retire.corvantis" || fail "Save at the question did not write the plan"
    log "Return at the save question saved the plan to its file and quit"
    ;;
calculate)
    # Return on the focused buttons: the disclaimer's agree, then Calculate.
    calculate_plan Return
    check_drawn "$main" main_window
    log "Return pressed the disclaimer's agree button and Calculate"

    # Return and the keypad's Enter open each pop-up from its focused button, and Ctrl+W closes it.
    # The max year selector holds the keyboard first: step it to year 2, then Tab past the figures of both
    # boxes and the other selector to the buttons.
    focus "$results"
    keys Down
    tabs=(Tab Tab Tab Tab)
    enter=Return
    for title in "Summary" "Calculations" "Visual" "2025 Tax Guide"; do
        focus "$results"
        keys "${tabs[@]}" "$enter"
        popup=$(wait_window "$title") || exit 1
        focus "$popup"
        keys ctrl+w
        wait_gone "$title"
        tabs=(Tab)
        [[ $enter == Return ]] && enter=KP_Enter || enter=Return
    done
    log "Return and KP_Enter opened every pop-up, Ctrl+W closed each"
    find_window "Brenmoor Financial Group Calculator" >/dev/null || fail "Ctrl+W in a pop-up closed its results window"

    # The focus stays on the last button; Shift+Tab walks back to the others.
    for title in "2025 Tax Guide" "Visual" "Calculations" "Summary"; do
        focus "$results"
        keys space
        wait_window "$title" >/dev/null || exit 1
        focus "$results"
        keys shift+Tab
    done
    check_drawn "$results" results_window
    for title in "Summary" "Calculations" "Visual" "2025 Tax Guide"; do
        check_drawn "$(find_window "$title")" "$(tr ' ' '_' <<<"$title" | tr '[:upper:]' '[:lower:]')"
    done
    check_drawn root screen

    # The typed form was never saved: closing asks, and D discards it.
    "$probe" close "$main" || fail "could not ask the main window to close"
    question=$(wait_window "Save Changes") || exit 1
    focus "$question"
    keys d
    wait_exit "the main window was closed and its form discarded"
    ;;
hear_figures)
    calculate_plan
    check_drawn "$results" results_window
    "$python" "$here/hear_figures.py" first || fail "the figures of the new results window were not heard"
    # The max year selector holds the keyboard first.
    focus "$results"
    keys Down
    "$python" "$here/hear_figures.py" second || fail "the figures of the max box were not heard after a year change"
    # A finished export is told in the status bar, which a screen reader hears without a box to dismiss. The
    # listener starts first, so it hears the message however long the export takes.
    files=$work/files
    mkdir -p "$files"
    "$python" "$here/hear_figures.py" saved "Saved schedules-max.csv and schedules-desired.csv in $files." \
        >"$work/saved.log" &
    listener=$!
    deadline=$((SECONDS + wait_seconds))
    until grep -q listening "$work/saved.log"; do
        kill -0 "$listener" 2>/dev/null || fail "the screen reader's client ended before it listened"
        ((SECONDS < deadline)) || fail "the screen reader's client did not listen within $wait_seconds seconds"
        sleep 0.1
    done
    focus "$results"
    keys ctrl+e
    answer_file_dialog "Export Schedules as CSV" "$files/schedules"
    wait "$listener" || fail "the status bar was not heard after an export"
    grep -v listening "$work/saved.log"
    ! find_window "Export Schedules as CSV" >/dev/null || fail "a finished export stopped the user with a box"
    "$probe" close "$main" || fail "could not ask the main window to close"
    question=$(wait_window "Save Changes") || exit 1
    focus "$question"
    keys d
    wait_exit "the main window was closed"
    ;;
hear_orca)
    # The disclaimer is a dialog whose text is read as it opens, and Tab says each button.
    wait_heard "$orca_ready_mark" "Disclaimer dialog" "This tool was created by an Associate registered" \
        "Click 'I Agree and Understand' to continue, or 'No' to exit." "I Agree and Understand push button"
    focus "$disclaimer"
    hear Tab "No push button"
    hear Tab "I Agree and Understand push button"
    keys space
    main=$(wait_window "Corvantis") || exit 1
    wait_gone "Disclaimer"

    # Every field says its label while still empty, then the check box and Calculate; calculating the
    # empty form reads the whole error box.
    mark=$(spoken_count)
    focus "$main"
    wait_heard "$mark" "Corvantis frame"
    for label in "${later_labels[@]}"; do
        hear Tab "$label text"
    done
    hear Tab "Do Not Derisk (Use 7.5% growth) check box not checked"
    hear Tab "Calculate push button"
    hear space "Input Error" "Please enter valid numeric values for all fields." "OK push button"
    keys Return
    wait_gone "Input Error"
    # The keyboard is back in the first field the error is about.
    hear_focus "$main" "Current Age: text"

    # The plan typed in, each field heard by its label as it is entered; Space ticks the check box.
    type_plan_heard
    hear Tab "Do Not Derisk (Use 7.5% growth) check box not checked"
    hear space "checked"
    hear Tab "Calculate push button"
    keys space
    results=$(wait_window "Brenmoor Financial Group Calculator") || exit 1

    # The results window by keyboard: each year selector with its year, heard again on Down; the figures
    # of each detail box by arrows; the buttons; the headline figures, each with its caption once.
    hear_focus "$results" "Brenmoor Financial Group Calculator frame"
    hear Down "Year 2 (Age 66) combo box" "Max Distribution Details year"
    hear Tab "Cost Basis: \$300,000.00 label"
    hear Down "Year: 2 label"
    hear Down "Age: 66 label"
    hear Tab "Year 1 (Age 65) combo box" "Desired Distribution Details year"
    hear Down "Year 2 (Age 66) combo box"
    hear Tab "Cost Basis: \$300,000.00 label"
    for button in "Summary" "Calculations" "Visual" "2025 Tax Guide"; do
        hear Tab "$button push button"
    done
    hear Tab "Total Investment Years: 25 label"
    for caption in "Final Account Value (Pre-Tax): \$" "Total Invested Amount: \$300,000.00" "Total Gains: \$" \
        "Tax on Gains (15.0%): \$" "Net Lump Sum Distribution (After-Tax): \$" "Max Annual Dist: \$" \
        "After Dist. (cont. investing) Balance: \$"; do
        hear Right "$caption"
    done
    heard=$(spoken_since "$orca_ready_mark")
    [[ $heard != *"Total Gains: Total Gains:"* ]] || fail "a caption was said twice: $heard"

    # The pop-ups from their buttons. The Summary: its text and its target-age rows read by arrows.
    hear "shift+Tab shift+Tab shift+Tab shift+Tab" "Summary push button"
    hear_popup "Summary" "Summary frame"
    hear Down "Gross Gains at age 50: \$"
    hear Down "Gross Taxation at age 50: \$"
    hear Up "Gross Gains at age 50: \$"
    hear Up "Accumulation Phase:"
    close_popup "Summary"

    # The Calculations, row by row.
    hear Tab "Calculations push button"
    hear_popup "Calculations" "Calculations frame" "Final Value = Starting Principal × (1 + growth_rate)^years"
    hear Down "Gains = Final Value - (Starting Principal + Annual Contributions × years)"
    hear Down "Tax on Gains = Gains × tax_rate"
    close_popup "Calculations"

    # Visual: each point as the arrows step to it, its age and value first.
    hear Tab "Visual push button"
    hear_popup "Visual" "Visual frame" "Graph of account value and cost basis by age." \
        "Left and Right step through the points."
    hear Right "Age: 40, Value: \$50,000.00, Total Gains: \$603,862.01, Total Principal: \$300,000.00."
    hear Right "Age: 41, Value: \$63,500.00"
    hear End "Age: 89, Value: \$"
    close_popup "Visual"

    # The Tax guide: the filing status and its change, each table's headings and its rows.
    hear Tab "2025 Tax Guide push button"
    hear_popup "2025 Tax Guide" "2025 Tax Guide frame" "Married, filing jointly combo box" "Filing status."
    hear Tab "Income Range Rate label"
    hear Down "\$0 – \$23,850 10.0% label"
    hear Tab "0.0% rate when taxable income is below:" "Married, filing jointly \$96,700 label"
    hear Down "Married, filing separately \$48,350 label"
    hear Tab "Married, filing jointly combo box"
    hear Down "Single combo box"
    close_popup "2025 Tax Guide"

    # Back in the form, a field that holds a figure says all of it: "40,000", never "40,00".
    hear_focus "$main" "Corvantis"
    hear shift+Tab "Do Not Derisk (Use 7.5% growth) check box checked"
    hear shift+Tab "Desired Annual Distribution: text" "40,000 selected"

    # The typed form was never saved: closing asks aloud, and D discards it.
    hear_discard
    ;;
hear_orca_whatif)
    # The what-if windows by keyboard, from a typed plan: Compare Plans with each field named by its plan and
    # heard whole, the figures by arrows and the graph; the Sensitivity window's controls and its cells, and
    # a cell's plan opened with Enter.
    agree_and_type_plan_heard

    hear_opening ctrl+k "Compare Plans" "Compare Plans frame" "Plan name text"
    hear Tab "Plan A, Current Age text" "40 selected"
    hear Tab "Plan A, End Age text" "65 selected"
    hear "Tab Tab Tab Tab Tab Tab" "Plan A, Desired Annual Distribution text" "40,000 selected"
    hear Tab "Plan A, Do Not Derisk (Use 7.5% growth) check box not checked"
    hear Tab "Plan A, Final Account Value: \$903,862.01"
    hear Down "Plan A, Total Invested: \$300,000.00"
    hear Tab "Graph of each plan's balance by age." "Left and Right move the age cursor."
    keys ctrl+w
    wait_gone "Compare Plans"

    focus "$main"
    hear_opening ctrl+g "Sensitivity Grid" "Sensitivity Grid frame" "Rows: combo box"
    grid=$opened
    hear Tab "From: text" "5 selected" "Rows From"
    # The table is last in the Tab order; its cursor starts on the plan's own cell, growth 7 % and End Age 65.
    hear "shift+Tab shift+Tab" "Sensitivity grid" "table with 9 rows 7 columns"
    hear Down "Assumed Growth 7.5 %, End Age 65: Max Annual Dist \$"
    hear Right "66 column header Assumed Growth 7.5 %, End Age 66: Max Annual Dist \$"
    hear End "68 column header Assumed Growth 7.5 %, End Age 68: Max Annual Dist \$"
    # Its title says what differs from the form's plan, so that windows opened side by side can be told apart.
    hear_opening Return "Brenmoor Financial Group Calculator — Assumed Growth 7.5 %, End Age 68" \
        "Brenmoor Financial Group Calculator — Assumed Growth 7.5 %, End Age 68 frame"
    keys ctrl+w
    wait_gone "Brenmoor Financial Group Calculator — Assumed Growth 7.5 %, End Age 68"
    focus "$grid"
    hear_closing "Sensitivity Grid" "$main" "Corvantis"
    hear_discard
    ;;
hear_orca_risk)
    # The Market Risk window by keyboard, from a typed plan: its controls named with their units, the
    # headline as one text, the fan chart's cursor told with its five percentiles, a start year's cells each
    # with its column.
    agree_and_type_plan_heard

    hear_opening ctrl+m "Market Risk" "Market Risk frame" "Method: combo box"
    hear Tab "Confidence (%): text" "95 selected"
    hear Tab "Show in today's dollars check box not checked"
    hear "Tab Tab Tab" "To: text" "2022 selected"
    hear "Tab Tab Tab" "Yearly fees (%): text" "0 selected"
    hear "Tab Tab Tab" "Lasts in 103 of 103 historical sequences (100.0 %) — likely. Safe withdrawal at 95 %: \$61,269.30 a year. With the plan's own rates: the desired distribution lasts all 25 years. US 1871–2022 (Shiller), using 1871–2022."
    hear Tab "Balance by age" "Left, Right, Home and End move the age cursor."
    hear Home "Balance by age: At age 40: 5th percentile \$52,903.31; 25th \$59,583.62; median \$63,797.91; 75th \$68,615.89; 95th \$76,252.50."
    hear End "Balance by age: At age 89: 5th percentile \$1,215,597.41;"
    # The failure chart, then the table, whose cursor starts on the worst start year.
    hear "Tab Tab" "Every start year, from the worst" "table with 103 rows 5 columns"
    hear Right "Start year: 1872" "Final balance: \$678,713.43" "Largest first withdrawal: \$54,325.62"
    hear Down "Worst five: 2nd worst" "Start year: 1871"
    hear_closing "Market Risk" "$main" "Corvantis"
    hear_discard
    ;;
decline)
    focus "$disclaimer"
    keys Tab space
    goodbye=$(wait_window "Goodbye") || exit 1
    find_window "Corvantis" >/dev/null && fail "the main window appeared although the user declined"
    focus "$goodbye"
    keys Return
    wait_exit "the farewell was dismissed"
    ;;
close_disclaimer)
    "$probe" close "$disclaimer" || fail "could not ask the disclaimer to close"
    wait_exit "the disclaimer was closed"
    ;;
*)
    fail "unknown scenario $scenario"
    ;;
esac

no_window_left "${all_titles[@]}"
log "passed"
