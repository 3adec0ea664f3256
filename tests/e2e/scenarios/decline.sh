# The user answers "No" at the disclaimer and dismisses the farewell: no main window, and the program ends.
run_scenario() {
    focus "$disclaimer"
    keys $(tabs disclaimer accept_button decline_button) space
    goodbye=$(wait_window "Goodbye") || exit 1
    find_window "Corvantis" >/dev/null && fail "the main window appeared although the user declined"
    focus "$goodbye"
    keys Return
    wait_exit "the farewell was dismissed"
}
