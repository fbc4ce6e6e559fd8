# A radio that never answers: the program says so, saves its memory file and ends by
# itself with the exit code of a radio not found, after a line that says so.
source "$(dirname "$0")/common.bash"

write_config 3 38400
start_sim
sim_control "silent on"
sleep 0.2
start_display
start_quorvel
rc=0
wait_exit "$QUORVEL_PID" 30 || rc=$?
[ "$rc" -eq 5 ] || fail "exit code $rc, expected 5 (radio not found)"
grep -q "^quorvel: radio not found: no answer on COM3 (.*) at speed 38400; .*(working folder $WORK)" "$WORK/quorvel.out" ||
  fail "no line saying the radio was not found: $(cat "$WORK/quorvel.out")"
[ "$(head -c 1 "$WORK/savmem.dat" | wc -c)" -eq 1 ] || fail "savmem.dat missing"
[ "$(wc -l < "$WORK/savmem.dat")" -eq 115 ] || fail "savmem.dat has $(wc -l < "$WORK/savmem.dat") lines"
[ "$(tail -n 100 "$WORK/savmem.dat" | tr -d '\r' | sort -u)" = "9" ] || fail "channels are not all empty"
grep -q "Empty" "$WORK/memory.txt" || fail "memory.txt does not say Empty"
echo "PASS silent_radio"
