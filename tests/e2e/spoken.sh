# What the operator hears, end to end: the real program plays a voice pack whose clips each
# carry their own sample value into SDL's disk audio driver, and the clip sequence is read
# back from what reached the device.
source "$(dirname "$0")/common.bash"

clips=(ftx.wav 3 point 6 7 1 mhz lsb.wav preamp off on connected s.wav 0.wav)
python3 "$SOURCE_DIR/tests/e2e/spoken.py" make "$WORK/wave" "${clips[@]}"

write_config 3 38400
start_sim
start_display
# Returns once polling: the greeting is spoken at the first frequency reply.
start_quorvel_heard
keys s
sleep 1
keys alt+F4
wait_exit "$QUORVEL_PID" 15 || fail "quorvel did not exit cleanly"

mapfile -t heard < <(python3 "$SOURCE_DIR/tests/e2e/spoken.py" read "$WORK/wave" "$WORK/audio.raw")
expected=(ftx.wav 3 point 6 7 point 1 mhz lsb.wav preamp off connected s.wav 0.wav)
[ "${heard[*]}" = "${expected[*]}" ] || fail "heard: ${heard[*]}; expected: ${expected[*]}"
echo "PASS spoken"
