# Calculate, then read every figure of the results window with a screen reader's AT-SPI client, step the max
# box a year and read again, and hear the status bar tell a finished export. Runs inside dbus-run-session.
listener=at-spi

# Starts the client that waits for the status bar to say the message, and waits until it listens, so that it
# hears the message however long the export takes; sets status_listener to it.
listen_for_status() {
    "$python" "$here/hear_figures.py" saved "$1" >"$work/saved.log" &
    status_listener=$!
    wait_until "the screen reader's client did not listen within $wait_seconds seconds" listening
}

listening() {
    kill -0 "$status_listener" 2>/dev/null || fail "the screen reader's client ended before it listened"
    grep -q listening "$work/saved.log"
}

run_scenario() {
    calculate_plan
    check_drawn "$results" results_window
    "$python" "$here/hear_figures.py" first || fail "the figures of the new results window were not heard"
    # The max year selector holds the keyboard first.
    focus "$results"
    keys Down
    "$python" "$here/hear_figures.py" second || fail "the figures of the max box were not heard after a year change"

    # A finished export is told in the status bar, which a screen reader hears without a box to dismiss.
    files=$work/files
    mkdir -p "$files"
    listen_for_status "Saved schedules-max.csv and schedules-desired.csv in $files."
    focus "$results"
    keys ctrl+e
    answer_file_dialog "Export Schedules as CSV" "$files/schedules"
    wait "$status_listener" || fail "the status bar was not heard after an export"
    grep -v listening "$work/saved.log"
    ! find_window "Export Schedules as CSV" >/dev/null || fail "a finished export stopped the user with a box"
    discard_at_save_question
}
