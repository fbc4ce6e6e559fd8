#!/usr/bin/env bash
# The SDL main window on a virtual X server: title, place and size, and the messages that
# real key presses (sent with xdotool) become. Usage: platform_window.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
BUILD_DIR=$1
PROBE="$BUILD_DIR/tests/quorvel_platform_tests"

fail() { echo "FAIL: $*" >&2; [[ -f ${LOG:-} ]] && sed 's/^/  log: /' "$LOG" >&2; exit 1; }
for tool in Xvfb xdotool xwininfo; do
    command -v "$tool" >/dev/null || fail "$tool is not installed (needed for the window test)"
done
[[ -x $PROBE ]] || fail "$PROBE not built"

WORK=$(mktemp -d)
LOG="$WORK/messages.log"
XVFB_PID=""
PROBE_PID=""
cleanup() {
    [[ -n $PROBE_PID ]] && kill "$PROBE_PID" 2>/dev/null || true
    [[ -n $XVFB_PID ]] && kill "$XVFB_PID" 2>/dev/null || true
    rm -rf "$WORK"
}
trap cleanup EXIT

# A display of our own; Xvfb picks a free number and writes it to fd 3.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$WORK/display" 2>"$WORK/xvfb.err" &
XVFB_PID=$!
for _ in $(seq 100); do [[ -s $WORK/display ]] && break; sleep 0.1; done
[[ -s $WORK/display ]] || fail "Xvfb did not start: $(cat "$WORK/xvfb.err")"
export DISPLAY=":$(head -n1 "$WORK/display")"
unset WAYLAND_DISPLAY

SDL_AUDIODRIVER=dummy QUORVEL_WINDOW_PROBE=sdl QUORVEL_PROBE_LOG="$LOG" "$PROBE" \
    >"$WORK/probe.out" 2>&1 &
PROBE_PID=$!

wait_for_line() {  # pattern, tenths of a second
    for _ in $(seq "$2"); do
        grep -qx "$1" "$LOG" 2>/dev/null && return 0
        kill -0 "$PROBE_PID" 2>/dev/null || break
        sleep 0.1
    done
    return 1
}
wait_for_line ready 100 || fail "the window did not open: $(cat "$WORK/probe.out")"
wait_for_line "tick 1" 50 || fail "no timer tick"

WID=$(xdotool search --name 'Yaesu FTX Front Panel' | head -n1)
[[ -n $WID ]] || fail "no window with the title"
NAME=$(xdotool getwindowname "$WID")
[[ $NAME == "*** Yaesu FTX Front Panel v3.6a ***" ]] || fail "title is '$NAME'"
INFO=$(xwininfo -id "$WID")
grep -q "Absolute upper-left X:  250" <<<"$INFO" || fail "x position: $INFO"
grep -q "Absolute upper-left Y:  100" <<<"$INFO" || fail "y position: $INFO"
grep -q "Width: 950" <<<"$INFO" || fail "width: $INFO"
grep -q "Height: 500" <<<"$INFO" || fail "height: $INFO"

# The probe drew the banner row at (280, 10); the rows are text on an opaque background,
# kept by the window itself and drawn again when it has been covered.
PIXELS="python3 $(dirname "$0")/window_pixels.py"
BANNER=$($PIXELS "$WID" 280 10 300 25)
(( BANNER > 100 )) || fail "no text drawn in the banner row ($BANNER dark pixels)"
EMPTY=$($PIXELS "$WID" 280 300 300 25)
(( EMPTY == 0 )) || fail "$EMPTY dark pixels where nothing was drawn"
AFTER=$($PIXELS "$WID" 280 10 300 25 cover)
(( AFTER == BANNER )) || fail "after being covered the banner row has $AFTER dark pixels, not $BANNER"

xdotool windowfocus --sync "$WID"
sleep 0.3
send() { xdotool key --delay 80 "$@"; sleep 0.2; }
send F1 F3 F10 Prior KP_Add a shift+q
# Keypad 5 with Num Lock on: xdotool switches Num Lock on itself to type KP_5.
send KP_5
send alt+x
# A held key repeats.
xdotool keydown Down; sleep 1.0; xdotool keyup Down; sleep 0.2
send alt+F4

wait_for_line close 50 || fail "Alt+F4 gave no close message"
status=0; wait "$PROBE_PID" || status=$?
[ "$status" -eq 0 ] || fail "the probe failed ($status): $(cat "$WORK/probe.out")"
PROBE_PID=""

# Key-downs and key-ups in order, with the repeats of Down collapsed to one line.
GOT=$(grep -E '^(down|up|close)' "$LOG" | uniq | tr '\n' ' ')
WANT="down 112 up 112 down 114 up 114 down 33 up 33 down 107 up 107 down 65 up 65 \
down 16 down 81 up 16 up 81 down 144 down 101 up 144 up 101 down 40 up 40 close "
[[ $GOT == "$WANT" ]] || fail "messages were: $GOT; expected: $WANT"
REPEATS=$(grep -cx 'down 40' "$LOG")
(( REPEATS >= 2 )) || fail "a held key gave $REPEATS key-downs"
echo "platform_window: ok ($REPEATS key-downs while Down was held)"
