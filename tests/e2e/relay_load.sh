# The relay under load: a second program on the far end of a virtual port pair (relay
# port COM4) sends 500 CAT commands, most of them several to one write, and reads the
# answers. Every command reaches the radio exactly once and in order (the simulator's
# log, with the program's own poll queries left out), and every query's answer comes back
# to the other program, in order, from a radio with a real line's timing. Prints the run
# time. The program forwards one relayed command at a time, the next as soon as the radio
# has settled the last (a set by the answer to the marker query after it): the default of
# 500 shows the order kept over many rounds; COUNT 10000 is a longer run.
# Run as: bash relay_load.sh BUILD_DIR SOURCE_DIR [COUNT]
source "$(dirname "$0")/common.bash"
COUNT=${3:-500}

write_config 3 38400 0 4 0
mkdir -p "$WORK/wave"
# The default voice pack's wait for an answer.
sox -n -r 8000 -b 16 -c 1 "$WORK/wave/delay.wav" trim 0 0.120
start_relay_pair
start_sim
start_own_display
start_quorvel
wait_for_log '^SM0;$' 30
# Start-up is over once the poll cycle runs; everything after this mark is the load.
sleep 1
mark=$(wc -l < "$WORK/sim.log")

start=$(date +%s)
python3 "$SOURCE_DIR/tests/e2e/relay_client.py" "$(readlink -f "$WORK/relay-end")" "$COUNT" \
  "$WORK/sent.txt" 9 900 | tee "$WORK/client.txt"
elapsed=$(($(date +%s) - start))
grep -q ' ok=1' "$WORK/client.txt" || fail "the other program did not get every answer in order"
kill -0 "$QUORVEL_PID" 2>/dev/null || fail "quorvel is gone"

# What reached the radio: everything after the mark but the program's own poll queries,
# read from the simulator's own log, marker queries and all: the other program's commands,
# each set (a menu value, "AI0") followed by the marker query that closes it, and its
# queries ("ID;" among them) alone.
sleep 0.5
tail -n +"$((mark + 1))" "$WORK/sim.log" | grep -v -x -e 'FA;' -e 'SM0;' -e 'TX;' > "$WORK/radio.txt" || true
sed -E 's/^(EX[0-9]{9,};|AI0;)$/\1\nID;/' "$WORK/sent.txt" > "$WORK/wanted.txt"
if ! cmp -s "$WORK/wanted.txt" "$WORK/radio.txt"; then
  diff "$WORK/wanted.txt" "$WORK/radio.txt" | head -20
  fail "the radio did not receive the relayed commands exactly once and in order"
fi
sent=$(wc -l < "$WORK/sent.txt")
[ "$sent" -eq "$COUNT" ] || fail "only $sent commands were sent"

keys_q_and_exit() {
  wait_for_window
  keys q
  wait_exit "$QUORVEL_PID" 10 || fail "quorvel ended with an error code"
}
keys_q_and_exit
echo "relay load: $COUNT commands relayed in ${elapsed}s"
echo "PASS relay_load"
