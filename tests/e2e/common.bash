# Shared helpers for the end-to-end tests (sourced, not run): a temporary working directory, the simulated
# radio, a virtual display, and the real quorvel binary run there. Sourced by the
# tests/e2e/*.sh scripts, which are run as: bash script BUILD_DIR SOURCE_DIR
set -euo pipefail

BUILD_DIR=$(cd "$1" && pwd)
SOURCE_DIR=$(cd "$2" && pwd)
WORK=$(mktemp -d /tmp/quorvel-e2e.XXXXXX)
PIDS=()

e2e_cleanup() {
  for pid in "${PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${PIDS[@]}"; do wait "$pid" 2>/dev/null || true; done
  if [ "${E2E_KEEP:-0}" = 1 ]; then echo "kept $WORK"; else rm -rf "$WORK"; fi
}
trap e2e_cleanup EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

# write_config PORT BAUD [POWEROFF] [RELAY] [DEBUG]
write_config() {
  local port=$1 baud=$2 poweroff=${3:-0} relay=${4:-0} debug=${5:-0}
  printf 'COM%s\r\nSpeed=%s\r\nSWR 0\r\nTUN 1\r\nPWROFF %s\r\nRPT10:-100\r\nRPT11-500\r\nRPT12-600\r\nRPT13:+5000\r\nRELAY %s\r\nDEBUG %s\r\n' \
    "$port" "$baud" "$poweroff" "$relay" "$debug" > "$WORK/quorvel.cfg"
}

# start_sim [extra ftx-sim arguments]: the simulated radio linked as COM3.
start_sim() {
  "$BUILD_DIR/ftx-sim" --link "$WORK/COM3" --log "$WORK/sim.log" --control "$WORK/sim.ctl" "$@" &
  PIDS+=($!)
  SIM_PID=$!
  for _ in $(seq 1 100); do [ -e "$WORK/COM3" ] && return 0; sleep 0.05; done
  fail "ftx-sim did not create its link"
}

sim_control() { echo "$*" > "$WORK/sim.ctl"; }

# start_display: a virtual X display for the window (see start_own_display).
start_display() { start_own_display; }

# quiet_pack: a voice pack of one short silent clip in $WORK/wave, for runs that should
# say nothing: the program refuses to run without a pack, and every other clip is missing,
# so it waits for the radio with its own fixed pause.
quiet_pack() {
  mkdir -p "$WORK/wave"
  python3 -c 'import sys, wave
w = wave.open(sys.argv[1], "wb"); w.setnchannels(1); w.setsampwidth(2); w.setframerate(8000)
w.writeframes(bytes(80)); w.close()' "$WORK/wave/ftx.wav"
}

# start_quorvel: the real program in the working directory, silent audio (a quiet pack
# unless the test made its own).
start_quorvel() {
  [ -d "$WORK/wave" ] || quiet_pack
  (cd "$WORK" && SDL_AUDIODRIVER=dummy exec "$BUILD_DIR/quorvel" > "$WORK/quorvel.out" 2>&1) &
  QUORVEL_PID=$!
  PIDS+=($QUORVEL_PID)
}

# start_quorvel_heard: the real program with what it plays written to $WORK/audio.raw
# (SDL's disk driver, in real time); returns once it has set up the radio, polls and its
# window is known, so the greeting is being spoken.
start_quorvel_heard() {
  (cd "$WORK" && SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$WORK/audio.raw" \
    exec "$BUILD_DIR/quorvel" > "$WORK/quorvel.out" 2>&1) &
  QUORVEL_PID=$!
  PIDS+=($QUORVEL_PID)
  wait_for_log '^BI;$' 30
  local start_lines
  start_lines=$(wc -l < "$WORK/sim.log")
  for _ in $(seq 1 200); do
    [ "$(tail -n +"$((start_lines + 1))" "$WORK/sim.log" | grep -c '^SM0;$')" -ge 3 ] && break
    sleep 0.05
  done
  wait_for_window
}

# wait_for_log PATTERN [SECONDS]: until the simulator's log has a line matching PATTERN.
wait_for_log() {
  local pattern=$1 seconds=${2:-20}
  local tries=$((seconds * 20))
  for _ in $(seq 1 "$tries"); do
    grep -q -- "$pattern" "$WORK/sim.log" 2>/dev/null && return 0
    sleep 0.05
  done
  fail "no '$pattern' in the simulator's log within ${seconds}s"
}

# wait_for_window: the id of quorvel's main window, once it is mapped and answers.
wait_for_window() {
  local id
  for _ in $(seq 1 400); do
    id=$(xdotool search --onlyvisible --name "Yaesu FTX Front Panel" 2>/dev/null | head -1 || true)
    if [ -n "$id" ] && xdotool getwindowname "$id" >/dev/null 2>&1; then
      WINDOW_ID=$id
      return 0
    fi
    sleep 0.05
  done
  fail "the main window did not appear"
}

# keys KEY...: sends keys to the main window, one after the other. A key the X server
# refuses (the window is being remapped or refocused) is sent again.
keys() {
  local k attempt
  for k in "$@"; do
    for attempt in 1 2 3 4 5; do
      xdotool windowfocus --sync "$WINDOW_ID" >/dev/null 2>&1 || true
      if xdotool key --window "$WINDOW_ID" --clearmodifiers "$k" 2>/dev/null; then break; fi
      # A key that closed the window (Alt+F4) has done its work.
      xdotool getwindowname "$WINDOW_ID" >/dev/null 2>&1 || break
      [ "$attempt" -lt 5 ] || fail "could not send key $k"
      sleep 0.2
    done
    sleep 0.3
  done
}

# wait_exit PID SECONDS: waits for the process to end; fails if it does not.
wait_exit() {
  local pid=$1 seconds=$2
  for _ in $(seq 1 $((seconds * 20))); do
    kill -0 "$pid" 2>/dev/null || { wait "$pid"; return $?; }
    sleep 0.05
  done
  fail "process $pid still running after ${seconds}s"
}

# log_commands: the commands the simulator received, one per line.
log_commands() { sim_log; }

# close_window: Alt+F4 to the main window. The program may close its window before the
# key's release reaches it, so xdotool's error about a window already gone is no failure;
# whether the program really ended is for wait_exit to tell.
close_window() {
  xdotool windowfocus --sync "$WINDOW_ID" 2>/dev/null || true
  xdotool key --window "$WINDOW_ID" --clearmodifiers alt+F4 2>/dev/null || true
}

# start_own_display: a virtual X display whose number Xvfb picks itself, so that tests
# running at the same time never race for the same display.
start_own_display() {
  local fd_file="$WORK/display"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fd_file" >/dev/null 2>&1 &
  PIDS+=($!)
  for _ in $(seq 1 100); do [ -s "$fd_file" ] && break; sleep 0.05; done
  [ -s "$fd_file" ] || fail "Xvfb did not start"
  export DISPLAY=":$(head -n1 "$fd_file")"
  for _ in $(seq 1 100); do xdpyinfo >/dev/null 2>&1 && return 0; sleep 0.05; done
  fail "Xvfb did not answer on $DISPLAY"
}

# start_connected: configuration, simulator, display and program; returns once the program
# polls the radio (the first frequency replies have been read) and its window is known.
# A quiet pack without a "delay" clip: the program waits for each reply with its fixed
# 120 ms pause. A shorter "delay" clip makes a busy machine's simulator seem absent (a late
# "ID" reply ends the run).
start_connected() {
  write_config 3 38400
  start_sim
  start_own_display
  start_quorvel
  wait_for_poll
}

# wait_for_poll: after a (re)start of the program, until it polls and its window is known.
wait_for_poll() {
  local mark
  mark=$(log_mark)
  WINDOW_ID=
  for _ in $(seq 1 600); do
    [ "$(sim_log | tail -n +"$((mark + 1))" | grep -cx 'FA;' || true)" -ge 4 ] && break
    sleep 0.05
  done
  [ "$(sim_log | tail -n +"$((mark + 1))" | grep -cx 'FA;' || true)" -ge 4 ] \
    || fail "the program did not start polling the radio; it wrote: $(tail -n 5 "$WORK/quorvel.out" 2>/dev/null)"
  wait_for_window
  sleep 0.5
}

# log_mark: the number of lines in the simulator's log now.
log_mark() { sim_log | wc -l; }

# sim_log: the commands the simulator received, without the marker queries that close
# each set command's exchange ("ID;" right after another command, never after an "ID;":
# the model check at start follows a marker).
sim_log() {
  awk '{ marker = ($0 == "ID;" && NR > 1 && previous != "ID;"); previous = $0; if (!marker) print }' \
    "$WORK/sim.log" 2>/dev/null || true
}

# commands_since MARK: the commands logged after line MARK, without the poll queries (the
# frequency, the S-meter, and whether the radio transmits).
commands_since() {
  sim_log | tail -n +"$(($1 + 1))" | grep -vx -e 'FA;' -e 'SM0;' -e 'TX;' || true
}

# settle: waits until the program has stopped sending anything but poll queries for a
# moment (the commands of the last key are all out), at most SECONDS (default 10).
settle() {
  local seconds=${1:-10} last now quiet=0
  last=$(commands_since 0 | wc -l)
  for _ in $(seq 1 $((seconds * 10))); do
    sleep 0.1
    now=$(commands_since 0 | wc -l)
    if [ "$now" = "$last" ]; then
      quiet=$((quiet + 1))
      [ "$quiet" -ge 5 ] && return 0
    else
      quiet=0
      last=$now
    fi
  done
  fail "the program kept sending commands for ${seconds}s"
}

# expect_commands MARK WHAT EXPECTED...: the commands after MARK (poll queries left out) are
# exactly EXPECTED, in order.
expect_commands() {
  local mark=$1 what=$2
  shift 2
  local got want
  got=$(commands_since "$mark")
  want=$(printf '%s\n' "$@")
  [ "$got" = "$want" ] || fail "$what: the simulator received
$got
expected:
$want"
}

# start_relay_pair: a virtual port pair, one end linked as COM4 (the relay port), the other
# as relay-end for the second program.
start_relay_pair() {
  socat pty,link="$WORK/COM4",raw,echo=0 pty,link="$WORK/relay-end",raw,echo=0 &
  PIDS+=($!)
  for _ in $(seq 1 100); do
    [ -e "$WORK/COM4" ] && [ -e "$WORK/relay-end" ] && return 0
    sleep 0.05
  done
  fail "socat did not make the relay port pair"
}
