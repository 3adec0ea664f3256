# The Market Risk window by keyboard, from a typed plan: its controls named with their units, the headline as
# one text, the fan chart's cursor told with its five percentiles, a start year's cells each with its column.
listener=orca

run_scenario() {
    agree_and_type_plan_heard

    hear_opening ctrl+m "Market Risk" "Market Risk frame" "Method: combo box"
    hear "$(tabs risk risk_method risk_confidence)" "Confidence (%): text" "95 selected"
    hear "$(tabs risk risk_confidence risk_todays_dollars)" "Show in today's dollars check box not checked"
    hear "$(tabs risk risk_todays_dollars risk_to)" "To: text" "2022 selected"
    hear "$(tabs risk risk_to risk_fee)" "Yearly fees (%): text" "0 selected"
    hear "$(tabs risk risk_fee risk_headline)" "Lasts in 103 of 103 historical sequences (100.0 %) — likely. Safe withdrawal at 95 %: \$61,269.30 a year. With the plan's own rates: the desired distribution lasts all 25 years. US 1871–2022 (Shiller), using 1871–2022."
    hear "$(tabs risk risk_headline risk_fan_chart)" "Balance by age" "Left, Right, Home and End move the age cursor."
    hear Home "Balance by age: At age 40: 5th percentile \$52,903.31; 25th \$59,583.62; median \$63,797.91; 75th \$68,615.89; 95th \$76,252.50."
    hear End "Balance by age: At age 89: 5th percentile \$1,215,597.41;"
    # The failure chart, then the table, whose cursor starts on the worst start year.
    hear "$(tabs risk risk_fan_chart risk_start_years)" "Every start year, from the worst" "table with 103 rows 5 columns"
    hear Right "Start year: 1872" "Final balance: \$678,713.43" "Largest first withdrawal: \$54,325.62"
    hear Down "Worst five: 2nd worst" "Start year: 1871"
    hear_closing "Market Risk" "$main" "Corvantis"
    hear_discard
}
