# A refusal heard, end to end: the simulated radio refuses the contour switch. F6 says
# "co", "on", then "invalid" once; the program does not keep the contour on (the next F6
# says "on" again, not "off"); the debug log names the refused command; and a program on
# the relay port, asking all the while, never receives the "?;".
source "$(dirname "$0")/common.bash"

clips=(ftx.wav 3 point 6 7 1 mhz lsb.wav preamp off on connected co invalid)
python3 "$SOURCE_DIR/tests/e2e/spoken.py" make "$WORK/wave" "${clips[@]}"

write_config 3 38400 0 4 1
start_relay_pair
start_sim
sim_control "refuse CO00"
start_display
start_quorvel_heard

# The other program asks for the frequency every 100 ms while the keys are pressed.
python3 - "$(readlink -f "$WORK/relay-end")" "$WORK/relayed.txt" <<'PY' &
import os, sys, termios, time, tty
fd = os.open(sys.argv[1], os.O_RDWR | os.O_NOCTTY | os.O_NONBLOCK)
tty.setraw(fd)
got = b""
end = time.time() + 4
while time.time() < end:
    os.write(fd, b"FA;")
    time.sleep(0.1)
    try:
        got += os.read(fd, 4096)
    except BlockingIOError:
        pass
open(sys.argv[2], "wb").write(got)
PY
CLIENT_PID=$!
PIDS+=($CLIENT_PID)
sleep 0.5
keys F6
sleep 1
keys F6
wait "$CLIENT_PID" || fail "the relay client failed"
keys alt+F4
wait_exit "$QUORVEL_PID" 15 || fail "quorvel did not exit cleanly"

mapfile -t heard < <(python3 "$SOURCE_DIR/tests/e2e/spoken.py" read "$WORK/wave" "$WORK/audio.raw")
tail_heard="${heard[*]: -6}"
[ "$tail_heard" = "co on invalid co on invalid" ] || fail "heard: ${heard[*]}"
grep -q $'^REFUSED=CO000001;\r$' "$WORK/debug.dat" || fail "the debug log does not name the refused command"
[ "$(sim_log | grep -c '^CO000001;$')" -eq 2 ] || fail "F6 did not send CO000001 twice"
grep -q 'FA[0-9]\{9\};' "$WORK/relayed.txt" || fail "the relay program got no answers: $(cat "$WORK/relayed.txt")"
if grep -q '?;' "$WORK/relayed.txt"; then fail "the relay program received a refusal: $(cat "$WORK/relayed.txt")"; fi
echo "PASS refusal heard"
