# Return on the focused buttons: agree with Return, fill the form, calculate with Return; open every pop-up
# with Return or the keypad's Enter and close each with Ctrl+W, open them again walking back with Shift+Tab,
# see every window drawn, then close the main window and discard the form at the save question.

# The results window's buttons, in its keyboard order, and the titles of the pop-ups they open.
popup_buttons=(summary_button calculations_button visual_button tax_guide_button)
popup_titles=("Summary" "Calculations" "Visual" "2025 Tax Guide")

run_scenario() {
    local from enter=Return title popup i
    calculate_plan Return
    check_drawn "$main" main_window
    log "Return pressed the disclaimer's agree button and Calculate"

    # The max year selector holds the keyboard first: step it to year 2, then Tab past the figures of both
    # boxes and the other selector to the buttons.
    from=$(opening_stop results)
    focus "$results"
    keys Down
    for i in "${!popup_buttons[@]}"; do
        title=${popup_titles[$i]}
        focus "$results"
        keys $(tabs results "$from" "${popup_buttons[$i]}") "$enter"
        popup=$(wait_window "$title") || exit 1
        focus "$popup"
        keys ctrl+w
        wait_gone "$title"
        from=${popup_buttons[$i]}
        [[ $enter == Return ]] && enter=KP_Enter || enter=Return
    done
    log "Return and KP_Enter opened every pop-up, Ctrl+W closed each"
    find_window "Brenmoor Financial Group Calculator" >/dev/null || fail "Ctrl+W in a pop-up closed its results window"

    # The focus stays on the last button; Shift+Tab walks back to the others.
    for ((i = ${#popup_buttons[@]} - 1; i >= 0; --i)); do
        focus "$results"
        keys space
        wait_window "${popup_titles[$i]}" >/dev/null || exit 1
        focus "$results"
        ((i == 0)) || keys $(back_tabs results "${popup_buttons[$i]}" "${popup_buttons[$((i - 1))]}")
    done
    check_drawn "$results" results_window
    for title in "${popup_titles[@]}"; do
        check_drawn "$(find_window "$title")" "$(tr ' ' '_' <<<"$title" | tr '[:upper:]' '[:lower:]')"
    done
    check_drawn root screen

    # The typed form was never saved: closing asks, and D discards it.
    discard_at_save_question
}
