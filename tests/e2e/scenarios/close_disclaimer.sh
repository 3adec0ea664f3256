# The disclaimer closed with its window's close control ends the program.
run_scenario() {
    ask_to_close "$disclaimer" "Disclaimer"
    wait_exit "the disclaimer was closed"
}
