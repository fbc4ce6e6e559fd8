# The operator's keys stay live while another program uses the relay port: a program on
# the far end of a virtual port pair (relay port COM4) writes 120 menu queries in one write
# to a radio with a real line's timing, and the Up key pressed half a second later reaches
# the radio before the last of them, with at least half of them still to come; all 120
# answers come back to that program in order. Then junk that fills the relay buffer
# without a ";" is dropped, and the command that follows it is answered.
# Run as: bash relay_burst.sh BUILD_DIR SOURCE_DIR
source "$(dirname "$0")/common.bash"

write_config 3 38400 0 4 0
start_relay_pair
start_sim
start_own_display
start_quorvel
wait_for_poll
# Relayed queries go out one at a time, each once the radio has answered the one before:
# some 30 ms each at this line speed, so the burst lasts a few seconds.
BURST=120
device=$(readlink -f "$WORK/relay-end")
traffic="$SOURCE_DIR/tests/e2e/relay_traffic.py"

mark=$(log_mark)
python3 "$traffic" burst "$device" "$BURST" 60 > "$WORK/burst.txt" &
client=$!
until_written() {
  for _ in $(seq 1 200); do grep -q '^written' "$WORK/burst.txt" && return 0; sleep 0.05; done
  fail "the other program did not write its queries"
}
until_written
sleep 0.5
keys Up
wait "$client" || fail "the other program did not get its $BURST answers in order: $(cat "$WORK/burst.txt")"
cat "$WORK/burst.txt"

# What reached the radio after the write, without the poll's own queries.
commands_since "$mark" > "$WORK/radio.txt"
grep '^EX' "$WORK/radio.txt" > "$WORK/relayed.txt" || true
# The queries the client wrote, as the radio should get them.
python3 - "$(dirname "$traffic")" "$BURST" > "$WORK/wanted.txt" <<'EOF_WANT'
import sys
sys.path.insert(0, sys.argv[1])
from relay_traffic import menu_burst
print("\n".join(q + ";" for q in menu_burst(1000, int(sys.argv[2]))[0].split(";")[:-1]))
EOF_WANT
cmp -s "$WORK/relayed.txt" "$WORK/wanted.txt" ||
  fail "the radio did not get the $BURST queries once each, in order"
key_line=$(grep -n -m1 -E '^FA[0-9]{9};$' "$WORK/radio.txt" | cut -d: -f1 || true)
[ -n "$key_line" ] || fail "the Up key's frequency command never reached the radio"
last_line=$(grep -n '^EX' "$WORK/radio.txt" | tail -n 1 | cut -d: -f1)
before=$(head -n "$key_line" "$WORK/radio.txt" | grep -c '^EX' || true)
echo "the key's command reached the radio after $before of the $BURST relayed queries"
[ "$key_line" -lt "$last_line" ] || fail "the key waited for the whole burst"
# Half a second, and the time xdotool takes to deliver the key, are a few tens of queries;
# a key that waits for the burst comes after all of them.
[ "$before" -le $((BURST / 2)) ] || fail "the key waited behind $before relayed queries"

# Overflow: a full buffer of junk is dropped, the command after it is answered.
# The simulator's own log, marker queries and all: the relayed "ID;" is the one that
# follows a poll query (or nothing), which is never closed by a marker.
raw_mark=$(wc -l < "$WORK/sim.log")
python3 "$traffic" overflow "$device" || fail "a command after junk on the relay port was lost"
awk -v mark="$raw_mark" 'NR > mark && $0 == "ID;" && (NR == mark + 1 || prev ~ /^(FA|SM0|TX);$/) { found = 1 }
  { prev = $0 } END { exit !found }' "$WORK/sim.log" || fail "\"ID;\" after the junk never reached the radio"

kill -0 "$QUORVEL_PID" 2>/dev/null || fail "quorvel is gone"
keys q
wait_exit "$QUORVEL_PID" 10 || fail "quorvel ended with an error code"
echo "PASS relay_burst"
