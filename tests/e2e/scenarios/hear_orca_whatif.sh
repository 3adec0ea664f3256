# The what-if windows by keyboard, from a typed plan: Compare Plans with each field named by its plan and
# heard whole, the figures by arrows and the graph; the Sensitivity window's controls and its cells, and a
# cell's plan opened with Enter.
listener=orca

run_scenario() {
    local grid cell_plan="Brenmoor Financial Group Calculator — Assumed Growth 7.5 %, End Age 68"
    agree_and_type_plan_heard

    hear_opening ctrl+k "Compare Plans" "Compare Plans frame" "Plan name text"
    hear "$(tabs compare plan_name_0 entry_current_age_0)" "Plan A, Current Age text" "40 selected"
    hear "$(tabs compare entry_current_age_0 entry_end_age_0)" "Plan A, End Age text" "65 selected"
    hear "$(tabs compare entry_end_age_0 entry_desired_distribution_0)" "Plan A, Desired Annual Distribution text" \
        "40,000 selected"
    hear "$(tabs compare entry_desired_distribution_0 check_derisk_0)" \
        "Plan A, $derisk_label check box not checked"
    hear "$(tabs compare check_derisk_0 figure_final_value_0)" "Plan A, Final Account Value: \$903,862.01"
    hear Down "Plan A, Total Invested: \$300,000.00"
    hear "$(tabs compare figure_final_value_0 comparison_graph)" "Graph of each plan's balance by age." \
        "Left and Right move the age cursor."
    keys ctrl+w
    wait_gone "Compare Plans"

    focus "$main"
    hear_opening ctrl+g "Sensitivity Grid" "Sensitivity Grid frame" "Rows: combo box"
    grid=$opened
    hear "$(tabs grid rows_field rows_from)" "From: text" "5 selected" "Rows From"
    # The table's cursor starts on the plan's own cell, growth 7 % and End Age 65.
    hear "$(back_tabs grid rows_from grid_table)" "Sensitivity grid" "table with 9 rows 7 columns"
    hear Down "Assumed Growth 7.5 %, End Age 65: Max Annual Dist \$"
    hear Right "66 column header Assumed Growth 7.5 %, End Age 66: Max Annual Dist \$"
    hear End "68 column header Assumed Growth 7.5 %, End Age 68: Max Annual Dist \$"
    # Its title says what differs from the form's plan, so that windows opened side by side can be told apart.
    hear_opening Return "$cell_plan" "$cell_plan frame"
    keys ctrl+w
    wait_gone "$cell_plan"
    focus "$grid"
    hear_closing "Sensitivity Grid" "$main" "Corvantis"
    hear_discard
}
