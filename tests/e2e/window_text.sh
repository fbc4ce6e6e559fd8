# End to end: the main window shows what the program knows. After the first replies the
# mode row (x 50, y 45) and the frequency row (x 285, y 150) hold drawn text and the space
# between the rows holds none; a typed frequency changes both rows; going back to the start
# band and mode draws exactly the first picture again; the repeater mark appears beside the
# frequency on 2 m. The window is read back from the X server (window_shot.py); with
# E2E_SHOT_DIR set, screenshots are left there to look at.
# Run as: bash window_text.sh BUILD_DIR SOURCE_DIR
source "$(dirname "$0")/common.bash"

SHOT="python3 $SOURCE_DIR/tests/e2e/window_shot.py"
# Rectangles (x y w h): the rows are drawn in 50-point bold.
MODE_ROW="50 45 330 80"
FREQ_ROW="285 150 600 80"
MARK_ROW="80 150 120 80"
GAP="300 240 600 40"

# region NAME RECT [PNG]: "dark-pixel-count digest" of the rectangle of the main window.
region() { $SHOT "$WINDOW_ID" $2 ${3:+"$3"} || fail "could not read the window ($1)"; }
dark() { echo "${1%% *}"; }
digest() { echo "${1##* }"; }
# after_reply: gives the program time for the next frequency reply to redraw the window.
after_reply() { settle; sleep 1; }
keep_shot() { if [ -n "${E2E_SHOT_DIR:-}" ]; then mkdir -p "$E2E_SHOT_DIR"; cp "$1" "$E2E_SHOT_DIR/"; fi; }

start_connected
after_reply

# ---- 40 m, 7.1 MHz, LSB: the start ---------------------------------------------------------------
mode_a=$(region mode "$MODE_ROW" "$WORK/start.png")
keep_shot "$WORK/start.png"
freq_a=$(region frequency "$FREQ_ROW")
gap=$(region gap "$GAP")
mark=$(region mark "$MARK_ROW")
echo "start: mode row $(dark "$mode_a") dark pixels, frequency row $(dark "$freq_a")"
[ "$(dark "$mode_a")" -gt 300 ] || fail "no mode text drawn at (50, 45): $(dark "$mode_a") dark pixels"
[ "$(dark "$freq_a")" -gt 800 ] || fail "no frequency drawn at (285, 150): $(dark "$freq_a") dark pixels"
[ "$(dark "$gap")" -eq 0 ] || fail "$(dark "$gap") dark pixels between the rows, where nothing is drawn"
[ "$(dark "$mark")" -eq 0 ] || fail "a split or repeater mark is shown without split or repeater"

# ---- A typed frequency: 14.25 MHz on 20 m, USB ---------------------------------------------------
keys e 1 4 period 2 5 Return
after_reply
mode_b=$(region mode "$MODE_ROW" "$WORK/typed.png")
keep_shot "$WORK/typed.png"
freq_b=$(region frequency "$FREQ_ROW")
[ "$(dark "$mode_b")" -gt 300 ] || fail "no mode text after the typed frequency"
[ "$(dark "$freq_b")" -gt 800 ] || fail "no frequency drawn after the typed frequency"
[ "$(digest "$mode_b")" != "$(digest "$mode_a")" ] || fail "the mode row still shows LSB after the change to USB"
[ "$(digest "$freq_b")" != "$(digest "$freq_a")" ] || fail "the frequency row did not change for 14.25 MHz"
# Nine characters (14.250000) are wider than eight (7.100000).
[ "$(dark "$freq_b")" -gt "$(dark "$freq_a")" ] || fail "14.250000 has no more ink than 7.100000"

# ---- Back to 40 m: the same band, frequency and mode give the same picture -------------------
keys b 4
after_reply
mode_c=$(region mode "$MODE_ROW" "$WORK/back.png"); keep_shot "$WORK/back.png"
freq_c=$(region frequency "$FREQ_ROW")
[ "$mode_c" = "$mode_a" ] || fail "the mode row differs from the first LSB picture ($mode_c, $mode_a)"
[ "$freq_c" = "$freq_a" ] || fail "the frequency row differs from the first 7.1 MHz picture ($freq_c, $freq_a)"

# ---- 2 m FM with the repeater shift: the mark beside the frequency -------------------------
keys b t
after_reply
keys v
after_reply
mark=$(region mark "$MARK_ROW" "$WORK/repeater.png")
keep_shot "$WORK/repeater.png"
mode_d=$(region mode "$MODE_ROW")
[ "$(dark "$mark")" -gt 100 ] || fail "no repeater mark beside the frequency"
[ "$(digest "$mode_d")" != "$(digest "$mode_a")" ] || fail "the mode row still shows LSB in FM"
keys v
after_reply
mark=$(region mark "$MARK_ROW")
[ "$(dark "$mark")" -eq 0 ] || fail "the repeater mark stayed after the shift was switched off"

keys q
wait_exit "$QUORVEL_PID" 10 || fail "quorvel ended with an error code"
echo "PASS window_text"
