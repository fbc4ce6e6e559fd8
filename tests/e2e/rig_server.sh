# End to end: the real program serving the network rig protocol against the simulated
# radio, with the distribution's own client (rigctl, rig model 2) and with three clients
# polling at once while keys are pressed; junk and a client that never reads; bad
# command-line options.
# Run as: bash rig_server.sh BUILD_DIR SOURCE_DIR
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=/dev/null
source "$here/common.bash"

command -v rigctl >/dev/null || fail "rigctl (libhamlib-utils) is not installed"
POLL_SECONDS=${RIG_POLL_SECONDS:-20}

# ---- Bad options: a message and exit code 2, before anything starts ------------------------
for args in "--bogus" "--rig-server" "--rig-server 99999" "--rig-server host:" "--rig-server 300.1.1.1:4532"; do
  set +e
  # shellcheck disable=SC2086
  (cd "$WORK" && "$BUILD_DIR/quorvel" $args > "$WORK/bad.out" 2>&1)
  rc=$?
  set -e
  [ "$rc" = 2 ] || fail "quorvel $args ended with $rc, expected 2"
  grep -q "quorvel:" "$WORK/bad.out" || fail "quorvel $args said nothing: $(cat "$WORK/bad.out")"
done

PORT=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
write_config 3 38400
start_sim --times-log "$WORK/times.log"
start_own_display
(cd "$WORK" && SDL_AUDIODRIVER=dummy exec "$BUILD_DIR/quorvel" --rig-server "$PORT" > "$WORK/quorvel.out" 2>&1) &
QUORVEL_PID=$!
PIDS+=($QUORVEL_PID)
wait_for_poll

# A second program on the same port is refused with a clear message.
set +e
(cd "$WORK" && "$BUILD_DIR/quorvel" --rig-server "127.0.0.1:$PORT" > "$WORK/busy.out" 2>&1)
rc=$?
set -e
[ "$rc" = 2 ] || fail "a second server on port $PORT ended with $rc, expected 2"
grep -q "cannot serve" "$WORK/busy.out" || fail "no message for a port in use: $(cat "$WORK/busy.out")"

# ---- The distribution's client ---------------------------------------------------------------
sim_control "smeter 131"
mark=$(log_mark)
out=$(timeout 60 rigctl -m 2 -r "127.0.0.1:$PORT" f F 14074000 f m M USB 2400 m t T 1 t T 0 t \
  l STRENGTH l RFPOWER s v 2>"$WORK/rigctl.err") || fail "rigctl failed: $(cat "$WORK/rigctl.err")"
expected="$(sed -n 1p <<<"$out")
14074000
$(sed -n 3,4p <<<"$out")
USB
2400
0
1
0
0
0.500000
0
VFOA
VFOA"
[ "$out" = "$expected" ] || fail "rigctl answered
$out
expected
$expected"
[[ "$(sed -n 1p <<<"$out")" =~ ^[0-9]+$ ]] || fail "the first frequency is no number: $out"
# The radio received the client's commands, in the radio's own dialect and in order.
got=$(commands_since "$mark" | sed -n '/^FA014074000;$/,$p' | grep -x -e 'FA014074000;' -e 'MD02;' -e 'SH0013;' -e 'TX1;' -e 'TX0;' -e 'PC;' -e 'FT;' -e 'VS;' | uniq)
want='FA014074000;
MD02;
SH0013;
TX1;
TX0;
PC;
FT;
VS;'
[ "$got" = "$want" ] || fail "the simulator received
$got
expected
$want"
grep -q "TX;" "$WORK/sim.log" || fail "the transmit state was never read back"

# ---- Three clients polling while keys are pressed ----------------------------------------------
settle
mark=$(log_mark)
clients_start=$(date +%s.%N)
for i in 1 2 3; do
  python3 "$here/rig_client.py" "$PORT" poll "$POLL_SECONDS" 14074000 > "$WORK/client$i.out" 2>&1 &
  CLIENTS[$i]=$!
done
sleep 2
# F3 switches the noise blanker: each press sends one "NL" command. The time from the key to
# that command is the key's handling time while the clients poll.
key_times=()
for _ in $(seq 1 $((POLL_SECONDS / 5))); do
  key_times+=("$(date +%s.%N)")
  keys F3
  sleep 4
done
for i in 1 2 3; do
  wait "${CLIENTS[$i]}" || fail "client $i: $(cat "$WORK/client$i.out")"
  echo "client $i: $(cat "$WORK/client$i.out")"
done
clients_end=$(date +%s.%N)
nl=$(commands_since "$mark" | grep -c '^NL' || true)
[ "$nl" -ge "${#key_times[@]}" ] || fail "the F3 keys were not all handled while clients polled ($nl noise blanker commands)"
slowest_key=$(printf '%s\n' "${key_times[@]}" | awk -v times="$WORK/times.log" '
  BEGIN { while ((getline line < times) > 0) { split(line, f, " "); if (f[2] ~ /^NL/) nl[++n] = f[1] } }
  { sent = $1; for (i = 1; i <= n; i++) if (nl[i] > sent) { d = nl[i] - sent; if (d > worst) worst = d; break } }
  END { printf "%d", worst * 1000 }')
echo "slowest key (F3 to its command, xdotool included) with three clients polling: ${slowest_key} ms"
# The poll kept going: its own frequency queries (all "FA;" less the clients' "f") per
# second while the clients ran; the benchmark's target is 4.9.
client_f=$(cat "$WORK"/client[123].out | awk '{ n += $NF } END { print n + 0 }')
poll_rate=$(awk -v from="$clients_start" -v to="$clients_end" -v clients="$client_f" '
  $2 == "FA;" && $1 >= from && $1 <= to { n++ }
  END { printf "%.2f", (n - clients) / (to - from) }' "$WORK/times.log")
echo "poll frequency queries per second with three clients: $poll_rate"
awk -v r="$poll_rate" 'BEGIN { exit !(r >= 3) }' || fail "the poll slowed to $poll_rate frequency queries a second"

# ---- Junk, and a client that never reads -------------------------------------------------------
python3 "$here/rig_client.py" "$PORT" junk > "$WORK/junk.out" 2>&1 || fail "junk: $(cat "$WORK/junk.out")"
python3 "$here/rig_client.py" "$PORT" deaf > "$WORK/deaf.out" 2>&1 || fail "deaf client: $(cat "$WORK/deaf.out")"
# Still serving, still polling.
mark=$(log_mark)
[ "$(timeout 20 rigctl -m 2 -r "127.0.0.1:$PORT" f 2>/dev/null)" = 14074000 ] || fail "no answer after the bad clients"
sleep 1
[ "$(commands_since 0 >/dev/null; tail -n +"$((mark + 1))" "$WORK/sim.log" | grep -cx 'FA;' || true)" -ge 2 ] \
  || fail "the poll stopped after the bad clients"

close_window
wait_exit "$QUORVEL_PID" 15 || fail "quorvel did not end cleanly"
echo "rig server: all checks passed"
