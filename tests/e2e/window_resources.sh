# The real program's window under X without a graphics card: drawn in software straight to
# the window, so no OpenGL renderer is loaded into the process while it polls the radio.
source "$(dirname "$0")/common.bash"

write_config 3 38400
start_sim
start_display
start_quorvel
wait_for_log '^BI;$' 30
wait_for_window
wait_for_log '^SM0;$' 20

gl=$(grep -o -E '/[^ ]*(libGL|libEGL|libLLVM|_dri)[^ /]*\.so[^ ]*' "/proc/$QUORVEL_PID/maps" | sort -u || true)
[ -z "$gl" ] || fail "an OpenGL renderer was loaded for the window: $(echo $gl)"

close_window
wait_exit "$QUORVEL_PID" 10 || fail "quorvel did not exit cleanly"
echo "PASS window_resources"
