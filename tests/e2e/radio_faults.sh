# The real program against a radio that misbehaves while it runs: it falls silent, answers
# "?;" to everything, puts junk between its answers, splits them across reads, sends a
# burst longer than one read, and its serial line vanishes and comes back. Through all of
# it the program keeps running and handling keys; once the radio behaves again it polls
# and follows the radio's frequency, the vanished line included, without a restart; Q at
# the end gives exit code 0.
# Run as: bash radio_faults.sh BUILD_DIR SOURCE_DIR
source "$(dirname "$0")/common.bash"

log_lines() { sim_log | wc -l; }
log_since() { sim_log | tail -n +"$(($1 + 1))"; }
debug_lines() { wc -l < "$WORK/debug.dat"; }

alive() { kill -0 "$QUORVEL_PID" 2>/dev/null || fail "quorvel is gone ($1)"; }

# responsive LABEL [LOG]: F3 (noise blanker) sends its "NL00nn;" and then the frequency
# the program holds, "FA" and nine digits, in the simulator's log or, while the line is
# away, as "TX=" lines of the debug log. Sets HELD_HZ to that frequency.
responsive() {
  local label=$1 where=${2:-sim} mark text line
  if [ "$where" = sim ]; then mark=$(log_lines); else mark=$(debug_lines); fi
  keys F3
  for _ in $(seq 1 100); do
    if [ "$where" = sim ]; then
      text=$(log_since "$mark")
    else
      text=$(tail -n +"$((mark + 1))" "$WORK/debug.dat" | tr -d '\r' | sed -n 's/^TX=//p')
    fi
    line=$(echo "$text" | grep -A50 -m1 -x 'NL00[0-9][0-9];' | grep -m1 -x 'FA[0-9]\{9\};' || true)
    if [ -n "$line" ]; then
      HELD_HZ=$((10#${line:2:9}))
      alive "$label"
      return 0
    fi
    sleep 0.1
  done
  fail "$label: F3 gave no NL00nn; then FA command: $(echo "$text" | grep -v -x -e 'FA;' -e 'SM0;' | head -5)"
}

# polling LABEL: the poll cycle's "FA;" and "SM0;" reach the radio again.
polling() {
  local label=$1 mark
  mark=$(log_lines)
  for _ in $(seq 1 100); do
    if [ "$(log_since "$mark" | grep -cx 'FA;' || true)" -ge 2 ] &&
      [ "$(log_since "$mark" | grep -cx 'SM0;' || true)" -ge 2 ]; then
      alive "$label"
      return 0
    fi
    sleep 0.1
  done
  fail "$label: the poll cycle did not resume"
}

# follows LABEL HZ: the radio's VFO turned to HZ is taken in by the poll cycle: once the
# radio has answered with it (debug log), F3 sends it back.
follows() {
  local label=$1 hz=$2 answer
  answer=$(printf 'FA%09d;' "$hz")
  sim_control "freq $hz"
  # A burst takes a while to drain (255 bytes a reply tick), longer on a busy machine.
  for _ in $(seq 1 600); do
    grep -qa -- "^RX=.*$answer" "$WORK/debug.dat" && break
    sleep 0.05
  done
  grep -qa -- "^RX=.*$answer" "$WORK/debug.dat" || fail "$label: the radio's $answer was never read"
  alive "$label"
  # A few more poll cycles: an answer the fault cut up may be lost, not the next ones.
  sleep 1
  responsive "$label"
  [ "$HELD_HZ" -eq "$hz" ] || fail "$label: the program still holds $HELD_HZ Hz after the radio moved to $hz Hz"
}

write_config 3 38400 0 0 1
mkdir -p "$WORK/wave"
# A short wait for each answer keeps the run quick.
sox -n -r 8000 -b 16 -c 1 "$WORK/wave/delay.wav" trim 0 0.005
# The faults are the subject here, not the radio's pace: it answers at once, so that a
# reply split in two still arrives within one poll's read.
start_sim --reply-delay 0 --line-speed 0
start_own_display
start_quorvel
wait_for_log '^SM0;$' 30
wait_for_window
sleep 0.5
responsive "healthy radio"
follows "healthy radio" 7074000

# ---- The radio falls silent, then speaks again ----------------------------------------------
sim_control "silent on"
sleep 1.5
responsive "silent radio"
responsive "silent radio, again"
sim_control "silent off"
polling "after silence"
follows "after silence" 7075000

# ---- "?;" to everything ------------------------------------------------------------------
sim_control "unknown on"
sleep 1.5
responsive "radio answering ?;"
sim_control "unknown off"
polling "after ?;"
follows "after ?;" 7076000

# ---- Junk bytes between the answers -----------------------------------------------------
sim_control "garbage on"
sleep 1
responsive "junk between answers"
follows "junk between answers" 7077000
sim_control "garbage off"

# ---- Answers split across reads ------------------------------------------------------------
sim_control "split-replies on"
sleep 1
responsive "split answers"
follows "split answers" 7078000
sim_control "split-replies off"

# ---- Bursts longer than one read ---------------------------------------------------------
for size in 300 2000 6000; do
  sim_control "burst $size"
  sleep 0.5
  responsive "burst of $size bytes"
done
follows "after the bursts" 7079000

# ---- The line vanishes (cable pulled) and comes back ----------------------------------------
sim_control "unplug on"
sleep 1.5
[ ! -e "$WORK/COM3" ] || fail "the simulator's line is still there"
responsive "line gone" debug
responsive "line gone, again" debug
sim_control "unplug off"
polling "line back"
# The line came back: the program opened it again and its commands arrive.
responsive "line back"
follows "line back" 14074000

# ---- Gone and back a second time ------------------------------------------------------------
sim_control "unplug on"
sleep 1
sim_control "unplug off"
polling "second replug"
follows "second replug" 21074000

alive "end of faults"
keys q
wait_exit "$QUORVEL_PID" 10 || fail "quorvel ended with an error code"
[ "$(wc -l < "$WORK/savmem.dat")" -eq 115 ] || fail "savmem.dat was not written whole"
echo "PASS radio_faults"
