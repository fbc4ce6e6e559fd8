# The radio's one line shared by the poll, the operator's keys, a program on the relay port
# and network rig clients, against a radio with a real line's timing:
#   1. a relay program setting something once a second for 30 s gets not one byte back,
#      while the poll goes on and the keys F and S are heard;
#   2. at 4800 baud, and again with replies 150 ms late, 40 relayed queries, each written
#      after the answer to the one before, get their own answers in order while two rig
#      clients poll without an error;
#   3. a rig client's "T 1" to a radio that answers 300 ms late is "RPRT 0" and heard as
#      "tx on", its "T 0" as "tx off".
# Run as: bash shared_line.sh BUILD_DIR SOURCE_DIR
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=/dev/null
source "$here/common.bash"

traffic="$here/relay_traffic.py"
free_port() { python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'; }
heard_since() { # OFFSET: the clips heard after that many bytes of audio
  tail -c +"$(($1 + 1))" "$WORK/audio.raw" > "$WORK/audio.tail"
  python3 "$here/spoken.py" read "$WORK/wave" "$WORK/audio.tail" | tr '\n' ' ' | sed 's/ $//'
}
# audio_mark: how much has been played so far, to a whole sample.
audio_mark() { local n; n=$(stat -c %s "$WORK/audio.raw"); echo $((n / 2 * 2)); }

# run_program ARGS...: the program on the simulator started last, what it plays written to
# audio.raw; returns once it polls.
run_program() {
  rm -f "$WORK/audio.raw"
  (cd "$WORK" && SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$WORK/audio.raw" \
    exec "$BUILD_DIR/quorvel" "$@" > "$WORK/quorvel.out" 2>&1) &
  QUORVEL_PID=$!
  PIDS+=("$QUORVEL_PID")
  wait_for_poll
}
# end_run: the window closed, the program ended cleanly, the simulator stopped.
end_run() {
  close_window
  wait_exit "$QUORVEL_PID" 15 || fail "quorvel did not end cleanly"
  kill "$SIM_PID"
  wait "$SIM_PID" 2>/dev/null || true
}

python3 "$here/spoken.py" make "$WORK/wave" ftx.wav 0 1 2 3 4 5 6 7 8 9 point mhz s tx on off
start_own_display
start_relay_pair
relay_device=$(readlink -f "$WORK/relay-end")

# ---- 1. Sets through the relay: nothing comes back --------------------------------------------
write_config 3 38400 0 4 1
start_sim
run_program
mark=$(log_mark)
python3 "$traffic" sets "$relay_device" 30 "$WORK/sets.txt" > "$WORK/sets.out" &
client=$!
sleep 8
played=$(audio_mark)
keys f
sleep 4
keys s
wait "$client" || fail "the relay program received bytes for its set commands: $(cat "$WORK/sets.out")
debug.dat: $(grep -a 'VTX1\|REFUSED\|UNASKED' "$WORK/debug.dat" | head -20)"
cat "$WORK/sets.out"
heard=$(heard_since "$played")
echo "heard during the sets: $heard"
[[ "$heard" =~ ^([0-9]|point)( ([0-9]|point))*\ mhz\ s\ [0-9]$ ]] ||
  fail "F and S were not heard as a frequency and an S-meter reading: '$heard'"
# Each set reached the radio once, in order, and the poll went on: never two seconds
# (two gaps between sets in a row) without a frequency query.
sim_log | tail -n +"$((mark + 1))" > "$WORK/radio.txt"
grep -x -e 'AG0040;' -e 'VS0;' -e 'AG0030;' -e 'PC2050;' "$WORK/radio.txt" > "$WORK/sets-radio.txt" || true
cmp -s "$WORK/sets.txt" "$WORK/sets-radio.txt" || fail "the radio did not get the sets once each, in order:
$(diff "$WORK/sets.txt" "$WORK/sets-radio.txt" | head -10)"
gaps=$(awk '/^(AG0040|VS0|AG0030|PC2050);$/ { if (seen) { idle = polls == 0 ? idle + 1 : 0; if (idle >= 2) n++ }
  seen = 1; polls = 0 }
  /^FA;$/ { polls++ } END { print n + 0 }' "$WORK/radio.txt")
[ "$gaps" = 0 ] || fail "the poll stopped for two seconds and more while the sets came ($gaps times)"
echo "poll queries meanwhile: $(grep -cx 'FA;' "$WORK/radio.txt") of the frequency, $(grep -cx 'SM0;' "$WORK/radio.txt") of the S-meter"
end_run

# ---- 2. Queries paired by order, beside two rig clients, on a slow line and a slow radio ---------
paired_run() { # WHAT SPEED SIMULATOR-ARGUMENTS...
  local what=$1 speed=$2 port started took
  shift 2
  write_config 3 "$speed" 0 4 1
  start_sim "$@"
  port=$(free_port)
  run_program --rig-server "$port"
  mark=$(log_mark)
  rm -f "$WORK/stop"
  local clients=()
  for i in 1 2; do
    python3 "$here/rig_client.py" "$port" reads "$WORK/stop" > "$WORK/rig$i.out" 2>&1 &
    clients+=($!)
  done
  sleep 1
  started=$(date +%s.%N)
  python3 "$traffic" paired "$relay_device" 40 > "$WORK/paired.out" ||
    fail "$what: the relay program's answers were not its own, in order: $(cat "$WORK/paired.out")"
  took=$(awk -v a="$started" -v b="$(date +%s.%N)" 'BEGIN { printf "%.1f", b - a }')
  touch "$WORK/stop"
  for i in 1 2; do
    wait "${clients[$((i - 1))]}" || fail "$what: rig client $i: $(cat "$WORK/rig$i.out")"
  done
  echo "$what: $(cat "$WORK/paired.out") in ${took}s; rig clients: $(cat "$WORK/rig1.out"); $(cat "$WORK/rig2.out")"
  # The menu reads reached the radio once each, in order (the others share their form with
  # the poll's and the clients' own queries).
  PYTHONDONTWRITEBYTECODE=1 python3 -c 'import sys; sys.path.insert(0, sys.argv[1]); from relay_traffic import paired_queries
print("\n".join(q for q, _ in paired_queries(40) if q.startswith("EX")))' "$here" > "$WORK/menus.txt"
  sim_log | tail -n +"$((mark + 1))" | grep '^EX' > "$WORK/menus-radio.txt" || true
  cmp -s "$WORK/menus.txt" "$WORK/menus-radio.txt" || fail "$what: the radio did not get the menu reads once each, in order"
  end_run
}
paired_run "4800 baud" 4800 --line-speed 4800
paired_run "replies 150 ms late" 38400 --reply-delay 150

# ---- 3. A rig client keys the transmitter of a radio that answers late ----------------------------
write_config 3 38400 0 0 1
start_sim --reply-delay 300
port=$(free_port)
run_program --rig-server "$port"
played=$(audio_mark)
mark=$(log_mark)
on=$(printf 'T 1\nt\n' | timeout 20 socat -t10 - "TCP:127.0.0.1:$port") || true
[ "$on" = "RPRT 0
1" ] || fail "T 1 to a radio answering in 300 ms: '$on'"
sleep 1
off=$(printf 'T 0\nt\n' | timeout 20 socat -t10 - "TCP:127.0.0.1:$port") || true
[ "$off" = "RPRT 0
0" ] || fail "T 0 to a radio answering in 300 ms: '$off'"
sleep 1
heard=$(heard_since "$played")
echo "heard for T 1 and T 0: $heard"
# A meter answer that comes after the transmitter is off tells the transmission's SWR
# (its "swr" clip is not in this pack), depending on when the poll asked last.
[[ "$heard" =~ ^tx\ on\ tx\ off(\ [0-9]\ point\ [0-9])?$ ]] ||
  fail "T 1 and T 0 were heard as '$heard', not 'tx on tx off'"
# (The read-backs "TX;" are left out with the poll's own transmit queries.)
got=$(commands_since "$mark" | grep '^TX' | tr '\n' ' ')
[ "$got" = "TX1; TX0; " ] || fail "the radio received '$got' for T 1 and T 0"
end_run
echo "PASS shared_line"
