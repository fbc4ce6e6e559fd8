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
log_commands() { cat "$WORK/sim.log"; }

# close_window: Alt+F4 to the main window. The program may close its window before the
# key's release reaches it, so xdotool's error about a window already gone is no failure;
# whether the program really ended is for wait_exit to tell.
close_window() {
  xdotool windowfocus --sync "$WINDOW_ID" 2>/dev/null || true
  xdotool key --window "$WINDOW_ID" --clearmodifiers alt+F4 2>/dev/null || true
}
