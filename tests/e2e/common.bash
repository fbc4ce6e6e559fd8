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

# start_display: a virtual X display for the window.
start_display() {
  local n
  for n in $(seq 50 99); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || break
  done
  Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  PIDS+=($!)
  export DISPLAY=":$n"
  for _ in $(seq 1 100); do xdpyinfo >/dev/null 2>&1 && return 0; sleep 0.05; done
  fail "Xvfb did not start"
}

# start_quorvel: the real program in the working directory, silent audio.
start_quorvel() {
  (cd "$WORK" && SDL_AUDIODRIVER=dummy exec "$BUILD_DIR/quorvel" > "$WORK/quorvel.out" 2>&1) &
  QUORVEL_PID=$!
  PIDS+=($QUORVEL_PID)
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

# wait_for_window: the id of quorvel's main window.
wait_for_window() {
  local id
  for _ in $(seq 1 200); do
    id=$(xdotool search --name "Yaesu FTX Front Panel" 2>/dev/null | head -1 || true)
    if [ -n "$id" ]; then WINDOW_ID=$id; return 0; fi
    sleep 0.05
  done
  fail "the main window did not appear"
}

# keys KEY...: sends keys to the main window, one after the other.
keys() {
  local k
  for k in "$@"; do
    xdotool windowfocus --sync "$WINDOW_ID" 2>/dev/null || true
    xdotool key --window "$WINDOW_ID" --clearmodifiers "$k"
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
log_commands() { cat "$WORK/sim.log"; }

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

# start_free_display: like start_display, but the server picks a free display number
# itself, so tests started at the same moment never race for the same one.
start_free_display() {
  local n
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$WORK/display.txt" >/dev/null 2>&1 &
  PIDS+=($!)
  for _ in $(seq 1 100); do
    n=$(head -1 "$WORK/display.txt" 2>/dev/null || true)
    [ -n "$n" ] && break
    sleep 0.05
  done
  [ -n "$n" ] || fail "Xvfb did not start"
  export DISPLAY=":$n"
  for _ in $(seq 1 100); do xdpyinfo >/dev/null 2>&1 && return 0; sleep 0.05; done
  fail "Xvfb did not answer"
}
