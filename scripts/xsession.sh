# Sourced by the picture-taking commands: a virtual X screen with a window manager, stopped with
# everything started on it when the command ends.
#   start_x_session WIDTHxHEIGHT    then: started+=($!) for each program started on it
export LC_ALL=${LC_ALL:-C.UTF-8}
XDG_RUNTIME_DIR=$(mktemp -d)
export XDG_RUNTIME_DIR
started=()
# Stops what the command started, the windows first and the X server last.
stop_all() {
    local i
    for ((i = ${#started[@]} - 1; i >= 0; i--)); do
        kill "${started[i]}" 2>/dev/null || true
        wait "${started[i]}" 2>/dev/null || true
    done
    rm -rf "$XDG_RUNTIME_DIR"
}
trap stop_all EXIT

start_x_session() {
    # The server picks a free display itself and names it on a pipe; it never resets, since a
    # client that connects while it resets (after its last client left) is refused.
    local named="$XDG_RUNTIME_DIR/display"
    mkfifo "$named"
    Xvfb -displayfd 3 -noreset -screen 0 "$1x24" -nolisten tcp 3>"$named" &
    started+=($!)
    local number
    read -r -t 20 number <"$named" || { echo "The X server did not start" >&2; exit 1; }
    export DISPLAY=":$number"
    for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
    openbox >/dev/null 2>&1 &
    started+=($!)
    # A window mapped before the window manager runs may stay unmapped once it does.
    for _ in $(seq 100); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break; sleep 0.1; done
}

# save_window WINDOW PICTURE: the window with its frame.
save_window() {
    local frame
    frame=$(xwininfo -id "$1" -tree | sed -n 's/^  Parent window id: \(0x[0-9a-f]*\).*/\1/p')
    import -window "$frame" "$2"
}
