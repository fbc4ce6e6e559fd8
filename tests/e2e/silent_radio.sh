# A radio that never answers: the program says so, saves its memory file and ends by
# itself with exit code 0.
source "$(dirname "$0")/common.bash"

write_config 3 38400
start_sim
sim_control "silent on"
sleep 0.2
start_display
start_quorvel
wait_exit "$QUORVEL_PID" 30 || fail "quorvel exited with an error"
[ "$(head -c 1 "$WORK/savmem.dat" | wc -c)" -eq 1 ] || fail "savmem.dat missing"
[ "$(wc -l < "$WORK/savmem.dat")" -eq 115 ] || fail "savmem.dat has $(wc -l < "$WORK/savmem.dat") lines"
[ "$(tail -n 100 "$WORK/savmem.dat" | tr -d '\r' | sort -u)" = "9" ] || fail "channels are not all empty"
grep -q "Empty" "$WORK/memory.txt" || fail "memory.txt does not say Empty"
echo "PASS silent_radio"
