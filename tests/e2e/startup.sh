# The real program against the simulated radio: the start-up dialogue in order, the poll
# rhythm, and the close box ending the run with the memory file and list written.
source "$(dirname "$0")/common.bash"

write_config 3 38400
start_sim
start_display
start_quorvel
wait_for_log '^BI;$' 30
wait_for_window

expected_start=("AI0;" "VS0;" "ID;" "EX0307030;" "EX0307040;" "BS003;" "FA007100000;")
mapfile -t got < <(sim_log | head -n ${#expected_start[@]})
[ "${got[*]}" = "${expected_start[*]}" ] || fail "start-up began with: ${got[*]}"
for command in "RA00;" "NL0000;" "CO000000;" "GT0;" "AG0;" "AG1;" "ML0;" "ML1;" "PC;" "PR0;" "AC;" "VX;" "BI;"; do
  sim_log | grep -x -- "$command" >/dev/null || fail "start-up did not send $command"
done

# The poll cycle: "FA;" and a meter query alternate, each about five times a second; every
# fifth meter query asks whether the radio transmits ("TX;").
start_lines=$(sim_log | wc -l)
sleep 3
sim_log | tail -n +"$((start_lines + 1))" > "$WORK/poll.log"
fa=$(grep -cx 'FA;' "$WORK/poll.log" || true)
sm=$(grep -cx 'SM0;' "$WORK/poll.log" || true)
[ "$fa" -ge 8 ] || fail "only $fa frequency queries in 3 s"
[ "$sm" -ge 8 ] || fail "only $sm S-meter queries in 3 s"
tx=$(grep -cx 'TX;' "$WORK/poll.log" || true)
[ "$tx" -ge 1 ] && [ "$tx" -le $((sm / 2)) ] || fail "$tx transmit queries beside $sm S-meter queries"
other=$(grep -cvx -e 'FA;' -e 'SM0;' -e 'TX;' "$WORK/poll.log" || true)
[ "$other" -le 2 ] || fail "unexpected commands while idle: $(grep -vx -e 'FA;' -e 'SM0;' -e 'TX;' "$WORK/poll.log" | head)"

close_window
wait_exit "$QUORVEL_PID" 10 || fail "quorvel did not exit cleanly"
[ "$(wc -l < "$WORK/savmem.dat")" -eq 115 ] || fail "savmem.dat has $(wc -l < "$WORK/savmem.dat") lines"
[ -s "$WORK/memory.txt" ] || fail "memory.txt was not written"
echo "PASS startup"
