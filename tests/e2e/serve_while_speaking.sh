# End to end: a network client keeps being answered while the panel speaks. The real
# program, the default voice pack played in real time (SDL's disk driver) and the simulated
# radio; a client asks "f" every 100 ms while the operator presses keys with long read-outs
# (O the options, F the frequency, B then 6 the band and its frequency). Every answer
# must come well within the time the words take: without serving during speech a read
# waited for the whole read-out, seconds. Meanwhile a program on the relay port sends
# bursts of menu queries, taken in while the panel speaks: every answer comes back, in
# order.
# Run as: bash serve_while_speaking.sh BUILD_DIR SOURCE_DIR
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=/dev/null
source "$here/common.bash"

# A generous bound for a shared, busy machine; a read served only between the words waits
# as long as the longest read-out (several seconds).
LIMIT_MS=${SERVE_LIMIT_MS:-1000}
pack="$BUILD_DIR/share/quorvel/wave"
[ -f "$pack/options.wav" ] || fail "no default voice pack in $pack"

PORT=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
write_config 3 38400 0 4 0
start_sim
start_relay_pair
start_own_display
cp -r "$pack" "$WORK/wave"
(cd "$WORK" && SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$WORK/audio.raw" \
  exec "$BUILD_DIR/quorvel" --rig-server "$PORT" > "$WORK/quorvel.out" 2>&1) &
QUORVEL_PID=$!
PIDS+=("$QUORVEL_PID")
wait_for_poll
settle
# The greeting is over: the speech from here on is the keys'.
sleep 2
heard_before=$(stat -c %s "$WORK/audio.raw")

mark=$(log_mark)
python3 "$here/rig_client.py" "$PORT" latency 16 100 > "$WORK/client.out" 2>&1 &
client=$!
PIDS+=("$client")
python3 "$here/relay_traffic.py" bursts "$WORK/relay-end" 14 3 > "$WORK/relay.out" 2>&1 &
relay=$!
PIDS+=("$relay")
sleep 1
keys o
sleep 3
keys f
sleep 3
keys b 6
sleep 3
keys o
wait "$client" || fail "the client: $(cat "$WORK/client.out")"
result=$(cat "$WORK/client.out")
echo "f every 100 ms while the keys spoke: $result"
wait "$relay" || fail "the relay program: $(cat "$WORK/relay.out")"
echo "relay program: $(cat "$WORK/relay.out")"

# The keys did speak at length (the test would prove nothing otherwise): seconds of words
# reached the device after the greeting.
spoken=$(python3 - "$WORK/audio.raw" "$heard_before" <<'EOF'
import sys
data = open(sys.argv[1], "rb").read()[int(sys.argv[2]):]
block = 441 * 2  # 10 ms of mono 16-bit samples at 44.1 kHz
loud = 0
for at in range(0, len(data) - block + 1, block):
    chunk = memoryview(data)[at:at + block].cast("h")
    if max(abs(s) for s in chunk) > 200:
        loud += 1
print(loud * 10)
EOF
)
echo "speech after the greeting: ${spoken} ms"
[ "$spoken" -ge 3000 ] || fail "the keys spoke only ${spoken} ms; the test needs long read-outs"
# The keys did their work: B 6 chose a band on the radio.
commands_since "$mark" | grep -q '^BS0' || fail "B 6 did not reach the radio: $(commands_since "$mark")"

slowest=$(sed -n 's/.*slowest \([0-9]*\) ms.*/\1/p' <<<"$result")
[ -n "$slowest" ] || fail "no measurement: $result"
[ "$slowest" -le "$LIMIT_MS" ] || fail "a read of the frequency waited ${slowest} ms (limit ${LIMIT_MS} ms) while the panel spoke: $result"

close_window
wait_exit "$QUORVEL_PID" 15 || fail "quorvel did not exit cleanly"
echo "PASS serve_while_speaking"
