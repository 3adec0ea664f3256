# Plans in files: save a plan with Ctrl+S, start again with it as the argument, calculate, export the
# schedules with Ctrl+E, save the report with Ctrl+Shift+S, cancel Ctrl+P's print dialog and close with
# Ctrl+W; open a refused plan with Ctrl+O, Help > About, change a field, cancel Ctrl+Q's save question with
# Escape, then save with Return at the question of a second Ctrl+Q.
schedule_heading=year,age,pre_tax,tax,post_tax,cumulative_tax,cumulative_post_tax,balance_after

run_scenario() {
    files=$work/files
    mkdir -p "$files"
    save_typed_plan
    reopen_and_export
    refuse_newer_plan
    save_at_the_question
}

save_typed_plan() {
    agree_to_disclaimer
    type_plan check_derisk
    keys space # Do Not Derisk
    wait_window "Corvantis*" >/dev/null || exit 1
    focus "$main"
    keys ctrl+s
    answer_file_dialog "Save Plan" "$files/retire"
    wait_until "Ctrl+S saved no plan at $files/retire.corvantis" test -s "$files/retire.corvantis"
    # Saved, the title names the plan and drops the mark.
    wait_window "retire — Corvantis" >/dev/null || exit 1
    grep -q '"annual_contrib": "10,000"' "$files/retire.corvantis" || fail "the plan does not hold the form"
    grep -q '"do_not_derisk": true' "$files/retire.corvantis" || fail "the plan lost the check box"
    log "Ctrl+S saved the plan"
    focus "$main"
    keys ctrl+q
    wait_exit "Ctrl+Q"
}

schedules_written() {
    [[ -s $files/schedules-desired.csv && $(wc -l <"$files/schedules-max.csv" 2>/dev/null) -eq 26 ]]
}

report_written() {
    [[ $(head -c 5 "$files/report.pdf" 2>/dev/null) == %PDF- ]] && ! find_window "Save Report as PDF" >/dev/null
}

# As a file manager starts it: the plan's path as the argument, the disclaimer first.
reopen_and_export() {
    local name print
    start_program "$files/retire.corvantis"
    wait_first_window "Disclaimer"
    disclaimer=$first
    agree_to_disclaimer space "retire — Corvantis"
    # Only a form filled from the plan calculates.
    focus "$main"
    keys $(tabs form "$(opening_stop form)" calc_button) space
    results=$(wait_window "Brenmoor Financial Group Calculator") || exit 1
    check_drawn "$results" results_window
    log "the plan named on the command line filled the form"

    focus "$results"
    keys ctrl+e
    answer_file_dialog "Export Schedules as CSV" "$files/schedules"
    # The files are written on a thread of their own, and the status bar, not a box, says when.
    wait_until "Ctrl+E wrote no schedules within $wait_seconds seconds" schedules_written
    ! find_window "Export Schedules as CSV" >/dev/null || fail "a finished export stopped the user with a box"
    for name in schedules-max.csv schedules-desired.csv; do
        [[ $(head -n 1 "$files/$name") == "$schedule_heading" ]] || fail "Ctrl+E wrote no schedule $name"
    done
    [[ $(wc -l <"$files/schedules-max.csv") -eq 26 ]] || fail "the max schedule does not hold 25 years"
    log "Ctrl+E exported both schedules"

    focus "$results"
    keys ctrl+shift+s
    answer_file_dialog "Save Report as PDF" "$files/report"
    wait_until "Ctrl+Shift+S wrote no report at $files/report.pdf" report_written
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
}

refuse_newer_plan() {
    printf '{"corvantis_plan": 2}\n' >"$files/newer.corvantis"
    focus "$main"
    keys ctrl+o
    answer_file_dialog "Open Plan" "$files/newer.corvantis"
    dismiss_box "Open Plan"
    log "Ctrl+O refused a plan of a newer format"
    focus "$main"
    keys alt+h a
    dismiss_box "About Corvantis"
}

# A changed field: Ctrl+Q asks; Escape cancels and everything stays; Return saves to the plan's file.
save_at_the_question() {
    # Calculate still holds the keyboard; Tab comes round to the first field.
    focus "$main"
    keys $(tabs form calc_button "${plan_fields[0]}") ctrl+a
    type_text "41"
    main=$(wait_window "retire* — Corvantis") || exit 1
    keys ctrl+q
    answer_save_question Escape
    wait_gone "Save Changes"
    program_alive || fail "the program ended although the save question was cancelled"
    find_window "retire* — Corvantis" >/dev/null || fail "cancelling the save question changed the main window"
    grep -q '"current_age": "40"' "$files/retire.corvantis" || fail "cancelling the save question wrote the plan"
    log "Escape at Ctrl+Q's save question kept the program and the plan as they were"
    focus "$main"
    keys ctrl+q
    answer_save_question Return
    wait_exit "Ctrl+Q and Save"
    grep -q '"current_age": "41"' "$files/retire.corvantis" || fail "Save at the question did not write the plan"
    log "Return at the save question saved the plan to its file and quit"
}
