# On a 1024 x 600 screen under openbox, which frames windows with a title bar and borders: calculate, open
# Summary, Calculations and Visual from the results window, and see every frame inside the screen.
screen=1024x600
window_manager=openbox

run_scenario() {
    local popup from i
    local buttons=(summary_button calculations_button visual_button) titles=("Summary" "Calculations" "Visual")
    calculate_plan
    frame_inside_screen "$main" main_window
    frame_inside_screen "$results" results_window
    # From the max box's selector, which holds the keyboard first, to each button from the one before.
    from=$(opening_stop results)
    for i in "${!buttons[@]}"; do
        focus "$results"
        keys $(tabs results "$from" "${buttons[$i]}") space
        popup=$(wait_window "${titles[$i]}") || exit 1
        frame_inside_screen "$popup" "${titles[$i]}"
        from=${buttons[$i]}
    done
    check_drawn "$popup" visual
    discard_at_save_question
}
