#!/usr/bin/env bash
# Runs the built program on a virtual X server as a user would start it (no arguments, no platform
# override) and drives it by keyboard with xdotool, checking every window by its title and its pixels.
#   desktop_run.sh <corvantis> <x11_probe> <keyboard_order> <work-dir> <scenario>
# Each scenario is a file of scenarios/ that says what it does, may set the session's screen, window_manager
# and listener (x_session.sh), and defines run_scenario, which starts at the disclaimer, the program's first
# window, and ends with the program. The windows' keyboard order and the typed plan come from keyboard_order.
# Exit status 77 (a skip) only when no X server can be started here.
set -uo pipefail

program=$1
probe=$2
order_tool=$3
work=$4
scenario=$5
here=$(cd "$(dirname "$0")" && pwd)

source "$here/x_session.sh"
source "$here/steps.sh"
[[ -f $here/scenarios/$scenario.sh ]] || fail "unknown scenario $scenario"
source "$here/scenarios/$scenario.sh"
[[ $listener != orca ]] || source "$here/orca_session.sh"

# A run that enters a session of its own starts again in the folder it prepared.
if [[ -z ${CORVANTIS_ORCA_SESSION:-} ]]; then
    rm -rf "$work"
    mkdir -p "$work"
fi
require_x_tools
[[ -s $order_file ]] || write_keyboard_order
# Debian's interpreter, which its python3-pyatspi serves, even when another python3 comes first in PATH.
python=/usr/bin/python3
[[ -x $python ]] || python=python3
case $listener in
at-spi)
    [[ -n ${DBUS_SESSION_BUS_ADDRESS:-} ]] || fail "$scenario needs its own session bus: run it in dbus-run-session"
    "$python" -c "import pyatspi" 2>/dev/null ||
        fail "python3 cannot import pyatspi (Debian packages python3-pyatspi, at-spi2-core; scripts/setup)"
    # Qt's bridge otherwise waits for a desktop to say that assistive technology is wanted.
    program_env=(QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1)
    ;;
orca)
    enter_orca_session "$@"
    ;;
esac
load_plan

start_x_session "Disclaimer"
disclaimer=$first
check_drawn "$disclaimer" disclaimer
run_scenario
no_window_left "${all_titles[@]}"
log "passed"
