# End to end: the real program in a virtual display against the simulated radio. A short
# session of keys produces the expected commands in the simulator's log and Q ends the
# program; Q with the radio fallen silent still ends it within 3 seconds with the memory
# file written.
# Run as: bash keys_session.sh BUILD_DIR SOURCE_DIR
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=/dev/null
source "$here/common.bash"

# wait_for_count PATTERN N [SECONDS]: until the log holds N lines matching PATTERN.
wait_for_count() {
  local pattern=$1 count=$2 seconds=${3:-10}
  for _ in $(seq 1 $((seconds * 20))); do
    [ "$(sim_log | grep -c -- "$pattern" 2>/dev/null || true)" -ge "$count" ] && return 0
    sleep 0.05
  done
  fail "fewer than $count lines '$pattern' in the simulator's log within ${seconds}s"
}

# The log from line N on.
log_since() { sim_log | tail -n +"$1"; }
log_lines() { sim_log | wc -l; }

start_session() {
  write_config 3 38400
  start_sim
  start_display
  start_quorvel
  # Polled and connected: the first frequency reply greets, the next ones are read. The
  # window is looked up only then, when it is surely shown.
  wait_for_count '^FA;$' 4 20
  wait_for_window
  sleep 0.5
}

# ---- A short session, then Q -------------------------------------------------------------
start_session
mark=$(log_lines)
keys F1 Prior j F3 F12 KP_Add
sleep 0.5
session=$(log_since "$mark" | grep -v -e '^FA;$' -e '^SM0;$' -e '^TX;$')
fa() { printf 'FA%09d;' "$1"; }
# F1 resends the frequency the radio is on; every later step starts from it.
first=$(echo "$session" | grep -m1 -x 'FA[0-9]\{9\};' || true)
[ -n "$first" ] || fail "F1 did not resend the frequency: $session"
base=$((10#${first:2:9}))
expected="PA0[12];
$(fa "$base")
$(fa $((base + 10000)))
$(fa $((base + 10000)))
NL0005;
$(fa $((base + 10000)))
AC100;
$(fa $((base + 1010000)))"
# F1: preamp, resend; Page Up: +10 kHz; J: resend; F3: blanker, resend; F12: tuner (ends);
# number-pad plus: +1 MHz.
echo "$session" | grep -qx 'PA0[12];' || fail "F1 sent no preamp command: $session"
session=$(echo "$session" | sed 's/^PA0[12];$/PA0[12];/')
[ "$session" = "$expected" ] || fail "unexpected commands:
$session
expected:
$expected"

mark=$(log_lines)
keys q
wait_exit "$QUORVEL_PID" 5 || fail "quorvel ended with an error code"
log_since "$mark" | grep -qx 'TX0;' || fail "Q did not send TX0"
[ -s "$WORK/savmem.dat" ] || fail "no savmem.dat after Q"
kill "$SIM_PID" 2>/dev/null || true
wait "$SIM_PID" 2>/dev/null || true

# ---- Q with the radio fallen silent ----------------------------------------------------------
rm -f "$WORK/savmem.dat" "$WORK/sim.log"
start_sim
WINDOW_ID=
start_quorvel
wait_for_count '^FA;$' 4 20
wait_for_window
sleep 0.5
sim_control "silent on"
sleep 0.3
start=$(date +%s%N)
keys q
wait_exit "$QUORVEL_PID" 3 || fail "quorvel ended with an error code"
elapsed_ms=$((($(date +%s%N) - start) / 1000000))
[ -s "$WORK/savmem.dat" ] || fail "no savmem.dat after Q with a silent radio"
echo "silent radio: the program ended ${elapsed_ms} ms after Q"
echo "PASS"
