# The steps the scenarios share, in the program's own words: its windows' keyboard order and the typed plan as
# keyboard_order prints them, the disclaimer, the form, file dialogs and the save question. Sourced by
# desktop_run.sh after x_session.sh.

order_file=$work/keyboard_order.tsv

all_titles=("Disclaimer" "Corvantis" "Brenmoor Financial Group Calculator" "Summary" "Calculations" "Visual"
    "2025 Tax Guide" "Goodbye" "Input Error" "Save Plan" "Open Plan" "Export Schedules as CSV" "About Corvantis"
    "Save Report as PDF" "Print" "Save Changes" "How the Calculation Works" "Compare Plans" "Sensitivity Grid")

write_keyboard_order() {
    "$order_tool" >"$order_file" 2>"$work/keyboard_order.log" ||
        fail "keyboard_order could not walk the windows' keyboard order: $(cat "$work/keyboard_order.log")"
}

# The place of a stop, named by its object name or its spoken name, in a window's Tab order.
stop_place() {
    local place
    place=$(awk -F'\t' -v window="$1" -v stop="$2" \
        '$1 == window { if ($2 == stop || $3 == stop) { print n + 0; exit } ++n }' "$order_file")
    [[ -n $place ]] || fail "the $1 window's keyboard order has no stop \"$2\" (see $order_file)"
    echo "$place"
}

# A column of a window's stops, in Tab order: 2 the object name, 3 the spoken name, 4 the typed text.
stops_column() {
    awk -F'\t' -v window="$1" -v column="$2" '$1 == window { print $column }' "$order_file"
}

# The stop that holds the keyboard as the window opens.
opening_stop() {
    stops_column "$1" 2 | head -n 1
}

spoken_name() {
    local place
    place=$(stop_place "$1" "$2") || exit 1
    stops_column "$1" 3 | sed -n "$((place + 1))p"
}

# The presses of key that move the keyboard from one stop of a window to another, going round at the end.
presses() {
    local key=$1 window=$2 from to count i
    from=$(stop_place "$window" "$3") || exit 1
    to=$(stop_place "$window" "$4") || exit 1
    count=$(stops_column "$window" 2 | wc -l)
    [[ $key == Tab ]] || ((from = -from, to = -to))
    for ((i = (to - from + count) % count; i > 0; --i)); do
        printf '%s ' "$key"
    done
}

# The Tab presses from one stop of a window to another: tabs results max_dist_selector summary_button.
tabs() { presses Tab "$@"; }
back_tabs() { presses shift+Tab "$@"; }

# The typed plan's fields in the form's Tab order: their object names, spoken names and texts.
load_plan() {
    mapfile -t plan_fields < <(awk -F'\t' '$1 == "form" && $4 != "" { print $2 }' "$order_file")
    mapfile -t plan_labels < <(awk -F'\t' '$1 == "form" && $4 != "" { print $3 }' "$order_file")
    mapfile -t plan_texts < <(awk -F'\t' '$1 == "form" && $4 != "" { print $4 }' "$order_file")
    ((${#plan_fields[@]} > 0)) || fail "the form's keyboard order has no field of the plan (see $order_file)"
    derisk_label=$(spoken_name form check_derisk)
}

# Presses key (space unless told) on the disclaimer's agree button, reached from where the keyboard is as the
# disclaimer opens, and waits for the main window, titled as given; sets main to it.
agree_to_disclaimer() {
    local press=${1:-space} title=${2:-Corvantis}
    focus "$disclaimer"
    keys $(tabs disclaimer "$(opening_stop disclaimer)" accept_button) "$press"
    main=$(wait_window "$title") || exit 1
    wait_gone "Disclaimer"
}

# Types the plan into the form, whose first field holds the keyboard, field by field in its keyboard order,
# and leaves the keyboard on the stop given.
type_plan() {
    local then=$1 i
    focus "$main"
    for i in "${!plan_fields[@]}"; do
        type_text "${plan_texts[$i]}"
        keys $(tabs form "${plan_fields[$i]}" "${plan_fields[$((i + 1))]:-$then}")
    done
}

# Agrees, types the plan, ticks Do Not Derisk and presses Calculate, each button with the key given (space
# unless told); sets main and results to the two windows.
calculate_plan() {
    local press=${1:-space}
    agree_to_disclaimer "$press"
    type_plan check_derisk
    keys space $(tabs form check_derisk calc_button) "$press"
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
    wait_window_gone "$dialog" "$1"
}

# Dismisses the message box with this title, which must appear.
dismiss_box() {
    local box
    box=$(wait_window "$1") || exit 1
    focus "$box"
    keys Return
    wait_gone "$1"
}

# Waits for the question whether to save the form and answers it with the key given; runs the rest of the
# arguments, if any, before answering, once the question has the keyboard.
answer_save_question() {
    local key=$1 question
    shift
    question=$(wait_window "Save Changes") || exit 1
    focus "$question"
    (($# == 0)) || "$@"
    keys "$key"
}

# Closes the main window of a form never saved, as its close control does: the question asks, and D
# discards the form. Runs the arguments, if any, once the question has the keyboard.
discard_at_save_question() {
    ask_to_close "$main" "Corvantis"
    answer_save_question d "$@"
    wait_exit "the main window was closed and its form discarded"
}

# With Orca listening (orca_session.sh).

# Walks the plan's fields from the first, hearing each later field's label as it takes the keyboard, then on to
# the stop given, hearing the phrase. When typing, types each field's text before leaving it, field by field:
# while a screen reader listens, Qt holds every key until it answers, and keys typed far ahead can be lost.
hear_plan_fields() {
    local typing=$1 then=$2 phrase=$3 i
    for i in "${!plan_fields[@]}"; do
        ((i == 0)) || hear "$(tabs form "${plan_fields[$((i - 1))]}" "${plan_fields[$i]}")" "${plan_labels[$i]} text"
        [[ $typing != typing ]] || type_text "${plan_texts[$i]}"
    done
    hear "$(tabs form "${plan_fields[-1]}" "$then")" "$phrase"
}

# Agrees to the disclaimer once Orca has read it, then types the plan as Orca listens, leaving the keyboard
# on Do Not Derisk: where the runs in the what-if and Market Risk windows start.
agree_and_type_plan_heard() {
    wait_heard "$orca_ready_mark" "I Agree and Understand push button"
    agree_to_disclaimer
    hear_focus "$main" "${plan_labels[0]} text"
    # Leaving the last field writes its thousands with commas, as the windows opened from the form show them.
    hear_plan_fields typing check_derisk "$derisk_label check box not checked"
}

# Closes the main window of a form never saved: the question is heard, counted from the close request since
# Orca may name it before the script can focus it, and D discards the form.
hear_discard() {
    local mark
    mark=$(spoken_count)
    discard_at_save_question wait_heard "$mark" "Save Changes"
    log "Orca said, from the disclaimer on: $(spoken_since "$orca_ready_mark")"
}

# Closes the focused pop-up and goes back to the results window, whose focus is still on the button that
# opened it.
close_popup() {
    hear_closing "$1" "$results" "Brenmoor Financial Group Calculator frame"
}
