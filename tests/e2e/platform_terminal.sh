#!/usr/bin/env bash
# The terminal front end in an 80 x 24 tmux pane: the text rows on the character grid,
# keys typed into the pane, and the close message when the terminal goes away.
# Usage: platform_terminal.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
BUILD_DIR=$(cd "$1" && pwd)
PROBE="$BUILD_DIR/tests/quorvel_platform_tests"

fail() { echo "FAIL: $*" >&2; [[ -f ${LOG:-} ]] && sed 's/^/  log: /' "$LOG" >&2; exit 1; }
command -v tmux >/dev/null || fail "tmux is not installed (needed for the terminal test)"
[[ -x $PROBE ]] || fail "$PROBE not built"

WORK=$(mktemp -d)
LOG="$WORK/messages.log"
SOCKET="quorvel-terminal-$$"
cleanup() {
    tmux -L "$SOCKET" kill-server 2>/dev/null || true
    # The probe is not left behind, whatever state the hang-up left it in.
    if [[ -s $WORK/probe.pid ]]; then kill -9 "$(cat "$WORK/probe.pid")" 2>/dev/null || true; fi
    rm -rf "$WORK"
}
trap cleanup EXIT

# Under the sanitizers the leak check at the probe's exit, after its terminal has been hung
# up, can stop for good and spin (its tracer waits on the vanished terminal); the probe's
# code is leak-checked by the platform tests themselves, so here the check is off.
tmux -L "$SOCKET" -f /dev/null new-session -d -x 80 -y 24 -s probe \
    "sh -c 'echo \$\$ > \"$WORK/probe.pid\"; exec env -u DISPLAY -u WAYLAND_DISPLAY \
     SDL_AUDIODRIVER=dummy QUORVEL_WINDOW_PROBE=terminal QUORVEL_PROBE_LOG=\"$LOG\" \
     ASAN_OPTIONS=\"\${ASAN_OPTIONS:-}:detect_leaks=0\" \"$PROBE\"'; sleep 30"

wait_for_line() {  # pattern, tenths of a second
    for _ in $(seq "$2"); do
        grep -qx "$1" "$LOG" 2>/dev/null && return 0
        sleep 0.1
    done
    return 1
}
wait_for_line ready 100 || fail "the terminal front end did not start"
wait_for_line "tick 1" 50 || fail "no timer tick"
sleep 0.3

SCREEN=$(tmux -L "$SOCKET" capture-pane -p -t probe)
row() { sed -n "$(($1 + 1))p" <<<"$SCREEN"; }
expect_at() {  # row, column, text
    local line
    line=$(row "$1")
    [[ ${line:$2:${#3}} == "$3" ]] || fail "row $1 column $2 should show '$3': '$line'"
}
# Column = x * 80 / 950, row = y / 25.
expect_at 0 23 "*** Quorvel V 3.6a ***  banner row"
expect_at 1 4 "LSB"
expect_at 1 63 "S9+20dB"
expect_at 6 24 " 14.074000"
expect_at 10 3 "preamp1"
expect_at 10 65 "ctcss=012"
expect_at 15 11 "b=Band  f=Freq  e=Entry m=Mode"
expect_at 16 11 "F1=Preamp F2=Attenuator"
expect_at 23 0 "*** Yaesu FTX Front Panel v3.6a ***"

keys() { tmux -L "$SOCKET" send-keys -t probe "$@"; sleep 0.15; }
keys a; keys Q; keys F1; keys F3; keys F10; keys F12; keys PPage; keys NPage
keys Enter; keys Space; keys 5; keys +; keys -; keys .; keys Up; keys Down
keys Left; keys Right; keys IC; keys KP5; keys KP+; keys KP-; keys KP0
sleep 0.3

# Closing the terminal hangs the program's terminal up: it gets the close message.
tmux -L "$SOCKET" kill-session -t probe
wait_for_line close 50 || fail "no close message when the terminal went away"
wait_for_line "ticks [0-9]*" 50 || fail "the probe did not finish after the close message"

GOT=$(grep -E '^(down|up|close)' "$LOG" | tr '\n' ' ')
WANT=""
for code in 65 81 112 114 123 33 34 13 32 53 187 189 190 38 40 37 39 45 101 107 109 96; do
    WANT+="down $code up $code "
done
WANT+="close "
[[ $GOT == "$WANT" ]] || fail "messages were: $GOT; expected: $WANT"
echo "platform_terminal: ok"
