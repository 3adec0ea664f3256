# Orca, Debian's screen reader, listening to the program in a session of its own; sourced by desktop_run.sh
# for a scenario whose listener is "orca", after x_session.sh.
# What Orca says is read back from its debug log, where every phrase it speaks is a "SPEECH OUTPUT:" line.
#
# Speech goes through speech-dispatcher and espeak-ng to ALSA's null device: speech-dispatcher blocks Orca
# when it has no audio output. Both read their settings from this session's own home, so nothing of the
# user's is read or changed; the session's runtime folder keeps its buses and sockets apart from any other.

orca_pid=
orca_log=
orca_ready_mark=0
orca_wait_seconds=${CORVANTIS_ORCA_WAIT:-90}

# Runs desktop_run.sh again, with the arguments given, inside a session bus of its own, with a home and
# runtime folder in the work folder; the accessibility bus that the session starts keeps its socket there.
enter_orca_session() {
    [[ -n ${CORVANTIS_ORCA_SESSION:-} ]] && return 0
    local tool
    for tool in orca speech-dispatcher espeak-ng; do
        command -v "$tool" >/dev/null || fail "$tool is missing (scripts/setup installs it)"
    done
    command -v dbus-run-session >/dev/null || fail "dbus-run-session is missing (Debian package dbus-bin)"
    mkdir -p "$work/home/.config/speech-dispatcher" "$work/run"
    chmod 700 "$work/run"
    # ALSA's default device swallows every sample; the mixer is never asked for.
    printf 'pcm.!default { type null }\nctl.!default { type hw card 0 }\n' >"$work/home/.asoundrc"
    cat >"$work/home/.config/speech-dispatcher/speechd.conf" <<'EOF'
AudioOutputMethod "alsa"
AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"
DefaultModule espeak-ng
EOF
    exec env CORVANTIS_ORCA_SESSION=1 HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" \
        XDG_DATA_HOME="$work/home/.local/share" XDG_CACHE_HOME="$work/home/.cache" XDG_RUNTIME_DIR="$work/run" \
        dbus-run-session -- bash "$0" "$@"
}

# How many phrases Orca has spoken so far.
spoken_count() {
    grep -c "SPEECH OUTPUT:" "$orca_log" 2>/dev/null || true
}

# Everything Orca has spoken after its first `mark` phrases, on one line with the spaces of its line
# breaks collapsed (long phrases are logged over several lines).
spoken_since() {
    awk -v mark="$1" '
        /SPEECH OUTPUT:/ { n++; on = 1; if (n > mark) { sub(/^.*SPEECH OUTPUT: /, ""); print }; next }
        on && /^                  / { if (n > mark) print; next }
        { on = 0 }' "$orca_log" | tr '\n' ' ' | tr -s ' '
}

# Whether Orca says phrase, counted from mark, before it has said nothing new for orca_wait_seconds.
orca_says() {
    local mark=$1 phrase=$2 count last deadline
    last=$(spoken_count)
    deadline=$((SECONDS + orca_wait_seconds))
    until [[ $(spoken_since "$mark") == *"$phrase"* ]]; do
        kill -0 "$orca_pid" 2>/dev/null || return 1
        count=$(spoken_count)
        if ((count != last)); then
            last=$count
            deadline=$((SECONDS + orca_wait_seconds))
        fi
        ((SECONDS < deadline)) || return 1
        sleep 0.2
    done
}

# Waits until Orca has said every phrase since mark. Speech is slow on a busy machine: the wait fails only
# when Orca has said nothing new for orca_wait_seconds.
wait_heard() {
    local mark=$1 phrase
    shift
    for phrase in "$@"; do
        orca_says "$mark" "$phrase" && continue
        kill -0 "$orca_pid" 2>/dev/null || fail "Orca ended while waiting to hear \"$phrase\""
        fail "Orca did not say \"$phrase\"; it said: $(spoken_since "$mark")"
    done
    log "heard: ${*}"
}

# Presses the keys and waits to hear every phrase after them.
hear() {
    local keys_pressed=$1 mark
    shift
    mark=$(spoken_count)
    keys $keys_pressed
    wait_heard "$mark" "$@"
}

# Gives the window the keyboard, as a window manager does when the user clicks it, and waits to hear it.
hear_focus() {
    local window=$1 mark
    shift
    mark=$(spoken_count)
    focus "$window"
    wait_heard "$mark" "$@"
}

# Presses the keys that open the window with this title and waits to hear it, counted from the press: Orca may
# name the window as it opens, before the script gives it the keyboard. Sets opened to the window.
hear_opening() {
    local keys_pressed=$1 title=$2 mark
    shift 2
    mark=$(spoken_count)
    keys $keys_pressed
    opened=$(wait_window "$title") || exit 1
    focus "$opened"
    wait_heard "$mark" "$@"
}

# A pop-up opened by Space on the focused button.
hear_popup() {
    hear_opening space "$@"
}

# Closes the focused window with Ctrl+W and gives the keyboard back to the window given, waiting to hear
# Orca take it back: a key still on its way when a new window opens lets Orca take that window for one it
# already knows, unsaid.
hear_closing() {
    local title=$1 back=$2 mark
    shift 2
    mark=$(spoken_count)
    keys ctrl+w
    wait_gone "$title"
    focus "$back"
    wait_heard "$mark" "$@"
}

# Orca on a loaded machine now and then stops before its first word, with nothing of the program yet asked
# of it; a second start is a new Orca, so what the run then hears is still all of the run's.
start_orca() {
    local try
    orca_log=$work/orca.log
    for try in 1 2; do
        # Debian's interpreter, which Orca is installed for; -u writes each line of the log as it comes.
        /usr/bin/python3 -u "$here/orca_launcher.py" >"$work/orca.out" 2>"$orca_log" &
        orca_pid=$!
        if orca_says 0 "Screen reader on."; then
            orca_ready_mark=$(spoken_count)
            return 0
        fi
        log "Orca did not say \"Screen reader on.\" (start $try); its last lines: $(tail -n 3 "$orca_log" | tr '\n' ' ')"
        stop_orca
        cp "$orca_log" "$work/orca-start-$try.log" 2>/dev/null
    done
    fail "Orca did not start speaking"
}

stop_orca() {
    if [[ -n $orca_pid ]] && kill -TERM "$orca_pid" 2>/dev/null; then
        # A frozen Orca ignores TERM; waiting on it for good would turn a failed run into a hung one.
        local waited
        for ((waited = 0; waited < 50; ++waited)); do
            kill -0 "$orca_pid" 2>/dev/null || break
            sleep 0.2
        done
        kill -KILL "$orca_pid" 2>/dev/null
        wait "$orca_pid" 2>/dev/null
    fi
    orca_pid=
    local speechd
    speechd=$(cat "${XDG_RUNTIME_DIR:-/nonexistent}/speech-dispatcher/pid/speech-dispatcher.pid" 2>/dev/null)
    [[ -n $speechd ]] && kill -TERM "$speechd" 2>/dev/null
    return 0
}
