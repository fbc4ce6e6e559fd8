# End to end: on 2 m with a CTCSS tone, the repeater shift on and off again, a tune, then
# Q. The band's line in "savmem.dat" keeps the shift its record still holds, and the next
# run of the program reads it back: it starts on 2 m at the tuned frequency, in its mode
# and with its tone. A quit with no key then writes the file unchanged.
# Run as: bash band_restart.sh BUILD_DIR SOURCE_DIR
source "$(dirname "$0")/common.bash"

# The band record of 2 m (band 12) is line 13 of the memory file.
band12_line() { sed -n 13p "$WORK/savmem.dat" | tr -d '\r'; }

start_connected

# To 2 m (FM narrow from its record) and 145.6 MHz typed, tone 012, the repeater shift on
# and off again, then one 12.5 kHz step up to 145.6125 MHz.
keys b t e 1 4 5 period 6 Return
settle
keys i 1 2 Return
settle
mark=$(log_mark)
keys v
settle
expect_commands "$mark" "V (shift on)" "EX0103180012;" "OS02;" "CT01;"
mark=$(log_mark)
keys v
settle
expect_commands "$mark" "V (shift off)" "OS00;"
mark=$(log_mark)
keys Prior
settle
expect_commands "$mark" "Page Up" "FA145612500;"
# The next frequency replies write the band's record.
wait_for_log 'FA;' 5
sleep 1

mark=$(log_mark)
keys q
wait_exit "$QUORVEL_PID" 10 || fail "quorvel ended with an error code"
# Kind 0 (no shift), FM narrow, 145.6125 MHz, the old shift still in its columns, tone 012.
line=$(band12_line)
[ "$line" = "05A145612500B-000006000120" ] || fail "2 m record after Q is '$line'"
[ "$(sed -n 1p "$WORK/savmem.dat" | tr -d '\r')" = "QUORVEL v3.5b 3.6a <0" ] || fail "header is '$(sed -n 1p "$WORK/savmem.dat")'"
cp "$WORK/savmem.dat" "$WORK/savmem.first"

# ---- Run 2: the program comes back on 2 m as it was left --------------------------------
mark=$(log_mark)
start_quorvel
wait_for_poll
settle
started=$(commands_since "$mark")
# In order among the start-up's commands: band, frequency, mode, shift off, tone.
expect_in_order() {
  local want i=0 found
  local -a lines
  mapfile -t lines <<< "$started"
  for want in "$@"; do
    found=0
    while [ "$i" -lt "${#lines[@]}" ]; do
      i=$((i + 1))
      if [ "${lines[$((i - 1))]}" = "$want" ]; then found=1; break; fi
    done
    [ "$found" = 1 ] || fail "the restarted program did not send $want in its place:
$started"
  done
}
expect_in_order "BS015;" "FA145612500;" "MD0B;" "OS00;" "CN00012;" "CT02;"
printf '%s\n' "$started" | grep -qx 'FA145000000;' && fail "the restarted program went to the start record's 145.0 MHz"

# Q with no key before it: the same file again.
keys q
wait_exit "$QUORVEL_PID" 10 || fail "quorvel ended with an error code"
cmp -s "$WORK/savmem.dat" "$WORK/savmem.first" || fail "the second Q wrote a different file:
$(diff <(tr -d '\r' < "$WORK/savmem.first") <(tr -d '\r' < "$WORK/savmem.dat"))"
echo "PASS band_restart"
