# End to end: split on 40 m with V, VFO B tuned, Q, and a second run. The radio is split the
# radio's way ("FT1", never the split switch "ST1", which would hold VFO B), the band's line
# in "savmem.dat" keeps its split across both runs, and the second run puts the radio back
# in split with VFO B from the record and says "split".
# Run as: bash split_restart.sh BUILD_DIR SOURCE_DIR
source "$(dirname "$0")/common.bash"

# In split the poll asks for VFO B: its query is a poll query too.
commands_since() {
  sim_log | tail -n +"$(($1 + 1))" | grep -vx -e 'FA;' -e 'FB;' -e 'SM0;' -e 'TX;' || true
}

# The band record of 40 m (band 4) is line 5 of the memory file.
band4_line() { sed -n 5p "$WORK/savmem.dat" | tr -d '\r'; }

start_connected

# V: split on, VFO B takes the last VFO A frequency; Page Up then tunes VFO B.
mark=$(log_mark)
keys v
settle
expect_commands "$mark" "V (split on)" "FT1;" "FB007100000;"
mark=$(log_mark)
keys Prior
settle
expect_commands "$mark" "Page Up in split" "FB007110000;"
wait_for_log 'FB;' 5
sleep 1
mark=$(log_mark)
keys q
wait_exit "$QUORVEL_PID" 10 || fail "quorvel ended with an error code"
line=$(band4_line)
[ "${line:0:22}" = "11A007100000B007110000" ] || fail "40 m record after the first run is '$line'"

# ---- Run 2: the radio is put back in split and the operator hears it --------------------
clips=(split invalid)
python3 "$SOURCE_DIR/tests/e2e/spoken.py" make "$WORK/wave" "${clips[@]}"
mark=$(log_mark)
(cd "$WORK" && SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$WORK/audio.raw" \
  exec "$BUILD_DIR/quorvel" > "$WORK/quorvel.out" 2>&1) &
QUORVEL_PID=$!
PIDS+=($QUORVEL_PID)
# Started in split, the program polls VFO B.
for _ in $(seq 1 600); do
  [ "$(sim_log | tail -n +"$((mark + 1))" | grep -cx 'FB;' || true)" -ge 4 ] && break
  sleep 0.05
done
[ "$(sim_log | tail -n +"$((mark + 1))" | grep -cx 'FB;' || true)" -ge 4 ] \
  || fail "the second run does not poll VFO B: $(sim_log | tail -n +"$((mark + 1))" | tr '\n' ' ')"
wait_for_window
start=$(commands_since "$mark")
grep -qx 'FT1;' <<<"$start" || fail "the second run did not put the radio in split:
$start"
grep -qx 'FB007110000;' <<<"$start" || fail "the second run did not give VFO B the record's frequency:
$start"
if sim_log | grep '^ST' >/dev/null; then fail "the split switch was sent: $(sim_log | grep '^ST')"; fi
sleep 1
keys q
wait_exit "$QUORVEL_PID" 10 || fail "quorvel ended with an error code"
mapfile -t heard < <(python3 "$SOURCE_DIR/tests/e2e/spoken.py" read "$WORK/wave" "$WORK/audio.raw")
[ "${heard[*]}" = "split" ] || fail "the second run said: ${heard[*]}"
line=$(band4_line)
[ "${line:0:22}" = "11A007100000B007110000" ] || fail "40 m record after the second run is '$line'"
echo "PASS split_restart"
