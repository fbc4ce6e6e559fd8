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
for args in "--bogus" "--rig-server" "--rig-server 99999" "--rig-server host:" "--rig-server 300.1.1.1:4532" \
  "--rig-server 224.0.0.1:4532" "--rig-server 255.255.255.255:4532" "--rig-server [ff02::1]:4532" \
  "--rig-server ::1:4532"; do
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
quiet_pack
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
# (The reads the program holds, "f", "m", "t", "s", "v" and the S-meter, are answered
# without asking the radio; a transmit's read-back "TX;" is among the poll's own.)
got=$(commands_since "$mark" | sed -n '/^FA014074000;$/,$p' | grep -x -e 'FA014074000;' -e 'MD02;' -e 'SH0013;' -e 'TX1;' -e 'TX0;' -e 'PC;' -e 'FT;' -e 'VS;' -e 'MD0;' | uniq)
want='FA014074000;
MD02;
SH0013;
MD0;
TX1;
TX0;
PC;'
[ "$got" = "$want" ] || fail "the simulator received
$got
expected
$want"

# The client takes the time-out the server announces: long enough for a request that waits
# for the radio behind another program's (the client adds 500 ms for the network).
timeout 20 rigctl -vvvvv -m 2 -r "127.0.0.1:$PORT" f > "$WORK/trace.out" 2>&1 || true
announced=$(sed -n "s/.*timeout value = '\([0-9]*\)', final timeout=.*/\1/p" "$WORK/trace.out")
[ -n "$announced" ] && [ "$announced" -ge 3000 ] \
  || fail "the client read the time-out '$announced' from \\dump_state, expected at least 3000 ms"

# ---- The command table: the distribution's client, then the newer client's bytes ------------
# Each row: the client's arguments and what rigctl prints for them (sets print nothing).
free_port() { python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'; }
table_args=(F 14074000 f M USB 2400 m M PKTUSB 0 m M USB -1 m I 14076000 i X CW 500 x
  V currVFO v s t l RFPOWER l STRENGTH L RFPOWER 0.01 l RFPOWER L RFPOWER 0.5
  U NB 1 u NB U NB 0 u NB u ANF l PREAMP l ATT)
table_expected='14074000
USB
2400
PKTUSB
2400
USB
2400
14076000
CW
500
VFOA
0
VFOA
0
0.500000
0
0.050000
1
0
0
0
0'
# run_table PORT WHAT: the table through rigctl against PORT; no time-out, every answer right.
run_table() {
  local port=$1 what=$2 out started took
  started=$(date +%s.%N)
  out=$(timeout 60 rigctl -m 2 -r "127.0.0.1:$port" "${table_args[@]}" 2>"$WORK/table.err") \
    || fail "$what: rigctl failed: $(cat "$WORK/table.err")"
  took=$(awk -v a="$started" -v b="$(date +%s.%N)" 'BEGIN { printf "%.1f", b - a }')
  [ "$out" = "$table_expected" ] || fail "$what: rigctl answered
$out
expected
$table_expected"
  ! grep -qi 'timed out\|timeout' "$WORK/table.err" || fail "$what: $(cat "$WORK/table.err")"
  echo "$what: the command table in ${took} s"
}
settle
mark=$(log_mark)
run_table "$PORT" "rigctl 4.5.4"
# The radio: the data mode, VFO B set directly (no switch of VFOs, split left alone), the
# width kept when none is asked, and the lowest power the radio takes.
table_cat=$(commands_since "$mark")
for want in 'MD0C;' 'SH0013;' 'FB014076000;' 'FB;' 'MD13;' 'SH1010;' 'MD1;' 'PC2005;' \
  'NL0000;' 'BC0;' 'PA0;' 'RA0;'; do
  grep -qx "$want" <<<"$table_cat" || fail "the table did not send $want: $table_cat"
done
# (The client itself looks at VFO B once when it opens: "VS1", "FB", "VS0".)
split_cat=$(sed -n '/^FB014076000;$/,$p' <<<"$table_cat")
for unwanted in 'VS1;' 'ST1;' 'FT1;'; do
  ! grep -qx "$unwanted" <<<"$split_cat" || fail "the split requests sent $unwanted: $split_cat"
done
# After the data mode, "M USB -1": the mode and its read-back, no width.
keep=$(awk '/^MD0C;$/ { seen = 1 } seen && /^MD02;$/ { getline; print; exit }' <<<"$table_cat")
[ "$keep" = "MD0;" ] || fail "M USB -1 was followed by $keep, not the mode's read-back"

python3 "$here/rig_client.py" "$PORT" net46 || fail "the newer network client was not answered as rigctld answers it"

# A client that closes its sending side after its requests still gets its answers, and its
# set is carried out; a line ended by a carriage return alone is a line.
[ "$(printf 'f\n' | timeout 10 socat -t5 - "TCP:127.0.0.1:$PORT")" = 14074000 ] \
  || fail "no answer to a client that half-closes"
mark=$(log_mark)
half=$(printf 'F 7074000\nf\n' | timeout 10 socat -t5 - "TCP:127.0.0.1:$PORT") || true
[ "$half" = "RPRT 0
7074000" ] || fail "a half-closing client's set was not answered: '$half'"
grep -qx 'FA007074000;' <(commands_since "$mark") || fail "a half-closing client's set never reached the radio"
[ "$(printf 'F 14074000\rf\r' | timeout 10 socat -t5 - "TCP:127.0.0.1:$PORT")" = "RPRT 0
14074000" ] || fail "lines ended by a carriage return were not answered"

# ---- A chained rigctld in front of Quorvel: the same table, and the extended forms ------------
if command -v rigctld >/dev/null; then
  CHAIN=$(free_port)
  rigctld -m 2 -r "127.0.0.1:$PORT" -t "$CHAIN" > "$WORK/rigctld.out" 2>&1 &
  PIDS+=($!)
  for _ in $(seq 1 50); do (echo > "/dev/tcp/127.0.0.1/$CHAIN") 2>/dev/null && break; sleep 0.1; done
  run_table "$CHAIN" "rigctl 4.5.4 through rigctld -m 2"
  # rigctld formats the extended answers itself from the values Quorvel gives it: the two
  # must be the same bytes.
  python3 "$here/rig_client.py" "$PORT" extended > "$WORK/ext.direct"
  python3 "$here/rig_client.py" "$CHAIN" extended > "$WORK/ext.chained"
  diff "$WORK/ext.chained" "$WORK/ext.direct" > "$WORK/ext.diff" \
    || fail "extended answers differ from rigctld's (< rigctld, > Quorvel):
$(cat "$WORK/ext.diff")"
  echo "extended forms: $(wc -l < "$WORK/ext.direct") requests answered as rigctld formats them"
else
  echo "rigctld not installed: the chained run is left out"
fi

# ---- Three clients polling while keys are pressed ----------------------------------------------
settle
# The poll's own rate with no client, over the few seconds just before the clients start:
# the rate with clients is measured against it, so a machine busy with other work slows
# both alike.
idle_start=$(date +%s.%N)
sleep 4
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
# The poll kept going: the frequency queries per second while the clients ran (the
# clients' "f" are answered from the poll's own reading, so every "FA;" is the poll's,
# bar a client's now and then that came when the reading was a tick too old); the
# benchmark's target is 4.9.
client_f=$(cat "$WORK"/client[123].out | awk '{ n += $NF } END { print n + 0 }')
poll_rate=$(awk -v from="$clients_start" -v to="$clients_end" '
  $2 == "FA;" && $1 >= from && $1 <= to { n++ }
  END { printf "%.2f", n / (to - from) }' "$WORK/times.log")
idle_rate=$(awk -v from="$idle_start" -v to="$clients_start" '
  $2 == "FA;" && $1 >= from && $1 <= to { n++ }
  END { printf "%.2f", n / (to - from) }' "$WORK/times.log")
echo "frequency queries per second: $idle_rate with no client, $poll_rate with three clients asking $client_f times for it"
awk -v r="$poll_rate" -v idle="$idle_rate" 'BEGIN { exit !(idle > 0 && r >= 0.6 * idle && r <= 1.4 * idle) }' ||
  fail "$poll_rate frequency queries a second against $idle_rate with no client: the poll slowed, or the clients' reads reached the radio"

# ---- Junk, and a client that never reads -------------------------------------------------------
python3 "$here/rig_client.py" "$PORT" junk > "$WORK/junk.out" 2>&1 || fail "junk: $(cat "$WORK/junk.out")"
python3 "$here/rig_client.py" "$PORT" deaf > "$WORK/deaf.out" 2>&1 || fail "deaf client: $(cat "$WORK/deaf.out")"
# Still serving, still polling.
mark=$(log_mark)
[ "$(timeout 20 rigctl -m 2 -r "127.0.0.1:$PORT" f 2>/dev/null)" = 14074000 ] || fail "no answer after the bad clients"
sleep 1
[ "$(commands_since 0 >/dev/null; sim_log | tail -n +"$((mark + 1))" | grep -cx 'FA;' || true)" -ge 2 ] \
  || fail "the poll stopped after the bad clients"

close_window
wait_exit "$QUORVEL_PID" 15 || fail "quorvel did not end cleanly"

# ---- An IPv6 listen address ----------------------------------------------------------------------
PORT6=$(python3 -c 'import socket; s=socket.socket(socket.AF_INET6); s.bind(("::1", 0)); print(s.getsockname()[1])')
(cd "$WORK" && SDL_AUDIODRIVER=dummy exec "$BUILD_DIR/quorvel" --rig-server "[::1]:$PORT6" > "$WORK/quorvel6.out" 2>&1) &
QUORVEL_PID=$!
PIDS+=($QUORVEL_PID)
wait_for_poll
answer6=$(printf 'f\n' | timeout 10 socat -t5 - "TCP6:[::1]:$PORT6") || true
[[ "$answer6" =~ ^[0-9]+$ ]] || fail "no frequency over IPv6: '$answer6' $(cat "$WORK/quorvel6.out")"
close_window
wait_exit "$QUORVEL_PID" 15 || fail "quorvel (IPv6) did not end cleanly"
echo "rig server: all checks passed"
