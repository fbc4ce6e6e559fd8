# The operator's keys stay live while another program uses the relay port: a program on
# the far end of a virtual port pair (relay port COM4) writes 40 menu queries in one write,
# and the Up key pressed half a second later reaches the radio before the last of them,
# with at least half of them still to come;
# all 40 answers come back to that program in order. Then junk that fills the relay
# buffer without a ";" is dropped, and the command that follows it is answered.
# Run as: bash relay_burst.sh BUILD_DIR SOURCE_DIR
source "$(dirname "$0")/common.bash"

write_config 3 38400 0 4 0
start_relay_pair
start_sim
start_own_display
start_quorvel
wait_for_poll
device=$(readlink -f "$WORK/relay-end")
traffic="$SOURCE_DIR/tests/e2e/relay_traffic.py"

mark=$(log_mark)
python3 "$traffic" burst "$device" 40 60 > "$WORK/burst.txt" &
client=$!
until_written() {
  for _ in $(seq 1 200); do grep -q '^written' "$WORK/burst.txt" && return 0; sleep 0.05; done
  fail "the other program did not write its queries"
}
until_written
sleep 0.5
keys Up
wait "$client" || fail "the other program did not get its 40 answers in order: $(cat "$WORK/burst.txt")"
cat "$WORK/burst.txt"

# What reached the radio after the write, without the poll's own queries.
commands_since "$mark" > "$WORK/radio.txt"
grep '^EX' "$WORK/radio.txt" > "$WORK/relayed.txt" || true
# The queries the client wrote, as the radio should get them.
python3 - "$(dirname "$traffic")" > "$WORK/wanted.txt" <<'EOF_WANT'
import sys
sys.path.insert(0, sys.argv[1])
from relay_traffic import menu_burst
print("\n".join(q + ";" for q in menu_burst(1000, 40)[0].split(";")[:-1]))
EOF_WANT
cmp -s "$WORK/relayed.txt" "$WORK/wanted.txt" ||
  fail "the radio did not get the 40 queries once each, in order"
key_line=$(grep -n -m1 -E '^FA[0-9]{9};$' "$WORK/radio.txt" | cut -d: -f1 || true)
[ -n "$key_line" ] || fail "the Up key's frequency command never reached the radio"
last_line=$(grep -n -x "$(tail -n 1 "$WORK/wanted.txt")" "$WORK/radio.txt" | cut -d: -f1)
before=$(head -n "$key_line" "$WORK/radio.txt" | grep -c '^EX' || true)
echo "the key's command reached the radio after $before of the 40 relayed queries"
[ "$key_line" -lt "$last_line" ] || fail "the key waited for the whole burst"
# One relayed query a tick takes about 150 ms: half a second, and the time xdotool takes
# to deliver the key, are a few queries; a key that waits for all the queries the program
# has taken in at once comes after far more of them.
[ "$before" -le 20 ] || fail "the key waited behind $before relayed queries"

# Overflow: a full buffer of junk is dropped, the command after it is answered.
mark=$(log_mark)
python3 "$traffic" overflow "$device" || fail "a command after junk on the relay port was lost"
commands_since "$mark" | grep -x 'ID;' > /dev/null || fail "\"ID;\" after the junk never reached the radio"

kill -0 "$QUORVEL_PID" 2>/dev/null || fail "quorvel is gone"
keys q
wait_exit "$QUORVEL_PID" 10 || fail "quorvel ended with an error code"
echo "PASS relay_burst"
