# Orca, Debian's screen reader, hears the program by keyboard: the disclaimer read as it opens, every field
# by its label, the error box of an empty form, the plan typed field by field, the results window's selectors,
# detail boxes, buttons and headline figures, each pop-up's content, and the save question at the close.
listener=orca

run_scenario() {
    local button caption heard
    # The disclaimer is a dialog whose text is read as it opens, and Tab says each button.
    wait_heard "$orca_ready_mark" "Disclaimer dialog" "This tool was created by an Associate registered" \
        "Click 'I Agree and Understand' to continue, or 'No' to exit." "I Agree and Understand push button"
    focus "$disclaimer"
    hear "$(tabs disclaimer accept_button decline_button)" "No push button"
    hear "$(tabs disclaimer decline_button accept_button)" "I Agree and Understand push button"
    agree_to_disclaimer

    # Every field says its label while still empty, then the check box and Calculate; calculating the
    # empty form reads the whole error box.
    mark=$(spoken_count)
    focus "$main"
    wait_heard "$mark" "Corvantis frame"
    hear_plan_fields listening check_derisk "$derisk_label check box not checked"
    hear "$(tabs form check_derisk calc_button)" "Calculate push button"
    hear space "Input Error" "Please enter valid numeric values for all fields." "OK push button"
    keys Return
    wait_gone "Input Error"
    # The keyboard is back in the first field the error is about.
    hear_focus "$main" "${plan_labels[0]} text"

    # The plan typed in, each field heard by its label as it is entered; Space ticks the check box.
    hear_plan_fields typing check_derisk "$derisk_label check box not checked"
    hear space "checked"
    hear "$(tabs form check_derisk calc_button)" "Calculate push button"
    keys space
    results=$(wait_window "Brenmoor Financial Group Calculator") || exit 1

    # The results window by keyboard: each year selector with its year, heard again on Down; the figures
    # of each detail box by arrows; the buttons; the headline figures, each with its caption once.
    hear_focus "$results" "Brenmoor Financial Group Calculator frame"
    hear Down "Year 2 (Age 66) combo box" "Max Distribution Details year"
    hear "$(tabs results max_dist_selector ml_cost_basis_val)" "Cost Basis: \$300,000.00 label"
    hear Down "Year: 2 label"
    hear Down "Age: 66 label"
    hear "$(tabs results ml_cost_basis_val desired_year_selector)" "Year 1 (Age 65) combo box" \
        "Desired Distribution Details year"
    hear Down "Year 2 (Age 66) combo box"
    hear "$(tabs results desired_year_selector dl_cost_basis_val)" "Cost Basis: \$300,000.00 label"
    from=dl_cost_basis_val
    for button in summary_button calculations_button visual_button tax_guide_button; do
        hear "$(tabs results "$from" "$button")" "$(spoken_name results "$button") push button"
        from=$button
    done
    hear "$(tabs results tax_guide_button total_years_val)" "Total Investment Years: 25 label"
    for caption in "Final Account Value (Pre-Tax): \$" "Total Invested Amount: \$300,000.00" "Total Gains: \$" \
        "Tax on Gains (15.0%): \$" "Net Lump Sum Distribution (After-Tax): \$" "Max Annual Dist: \$" \
        "After Dist. (cont. investing) Balance: \$"; do
        hear Right "$caption"
    done
    heard=$(spoken_since "$orca_ready_mark")
    [[ $heard != *"Total Gains: Total Gains:"* ]] || fail "a caption was said twice: $heard"

    # The pop-ups from their buttons. The Summary: its text and its target-age rows read by arrows.
    hear "$(back_tabs results total_years_val summary_button)" "Summary push button"
    hear_popup "Summary" "Summary frame"
    hear Down "Gross Gains at age 50: \$"
    hear Down "Gross Taxation at age 50: \$"
    hear Up "Gross Gains at age 50: \$"
    hear Up "Accumulation Phase:"
    close_popup "Summary"

    # The Calculations, row by row.
    hear "$(tabs results summary_button calculations_button)" "Calculations push button"
    hear_popup "Calculations" "Calculations frame" "Final Value = Starting Principal × (1 + growth_rate)^years"
    hear Down "Gains = Final Value - (Starting Principal + Annual Contributions × years)"
    hear Down "Tax on Gains = Gains × tax_rate"
    close_popup "Calculations"

    # Visual: each point as the arrows step to it, its age and value first.
    hear "$(tabs results calculations_button visual_button)" "Visual push button"
    hear_popup "Visual" "Visual frame" "Graph of account value and cost basis by age." \
        "Left and Right step through the points."
    hear Right "Age: 40, Value: \$50,000.00, Total Gains: \$603,862.01, Total Principal: \$300,000.00."
    hear Right "Age: 41, Value: \$63,500.00"
    hear End "Age: 89, Value: \$"
    close_popup "Visual"

    # The Tax guide: the filing status and its change, each table's headings and its rows.
    hear "$(tabs results visual_button tax_guide_button)" "2025 Tax Guide push button"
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
    hear "$(back_tabs form calc_button check_derisk)" "$derisk_label check box checked"
    hear "$(back_tabs form check_derisk "${plan_fields[-1]}")" "${plan_labels[-1]} text" "40,000 selected"

    # The typed form was never saved: closing asks aloud, and D discards it.
    hear_discard
}
