# End to end: two memory channels stored in one run are in "savmem.dat" and "memory.txt" at
# once and after Q, and a second run of the program recalls both from the file, driving the
# simulated radio with the recall commands in order.
# Run as: bash channels_restart.sh BUILD_DIR SOURCE_DIR
source "$(dirname "$0")/common.bash"

# savmem_line N: line N of the memory file, without its line end.
savmem_line() { sed -n "${1}p" "$WORK/savmem.dat" | tr -d '\r'; }
# The channel of bank B, slot S is on line 16 + 10 B + S.
channel_line() { savmem_line $((16 + 10 * $1 + $2)); }

CH01="0104A007100000B0071000009990"   # 40 m, LSB, 7.1 MHz on both VFOs, no tone, preamp off
CH25="5512A145500000B-000006000120"   # 2 m, FM narrow, 145.5 MHz, shift -600 kHz, CTCSS 012

start_connected

# ---- Run 1: store --------------------------------------------------------------------------
# C 1 on the start band (40 m) stores bank 0, slot 1; a store sends nothing to the radio and
# rewrites the memory file at once.
mark=$(log_mark)
keys c 1
settle
expect_commands "$mark" "C 1"
[ "$(channel_line 0 1)" = "$CH01" ] || fail "channel 01 after C 1 is '$(channel_line 0 1)'"

# To 2 m and a typed 145.5 MHz, typed without pauses: E right after the band choice resends
# the 2 m frequency, not the 40 m one the program was on before. The typed frequency tells
# the radio the split state of the band's record (simplex) before the frequency.
mark=$(log_mark)
keys b t e 1 4 5 period 5 Return
settle
expect_commands "$mark" "B T E 1 4 5 . 5 Enter" \
  "BS013;" "FA145000000;" "MD0B;" "NA00;" "SQ0;" "PA10;" \
  "FA145000000;" \
  "BS013;" "MD0B;" "NA00;" "SQ0;" "FT0;" "FA145500000;" "PA10;"
# V on 2 m in FM switches the repeater shift on (configured -600 kHz, in 50 kHz steps), then
# a CTCSS tone.
mark=$(log_mark)
keys v i 1 2 Return
settle
expect_commands "$mark" "V I 1 2 Enter" "EX0103180012;" "OS02;" "CN00012;" "CT02;"

# C B 2 5 stores bank 2, slot 5 as a repeater channel with the tone.
mark=$(log_mark)
keys c b 2 5
settle
expect_commands "$mark" "C B 2 5"
[ "$(channel_line 2 5)" = "$CH25" ] || fail "channel 25 after C B 2 5 is '$(channel_line 2 5)'"

mark=$(log_mark)
keys q
wait_exit "$QUORVEL_PID" 10 || fail "quorvel ended with an error code"
commands_since "$mark" | grep -qx 'TX0;' || fail "Q did not send TX0"

check_files() {
  [ "$(wc -l < "$WORK/savmem.dat")" -eq 115 ] || fail "savmem.dat has $(wc -l < "$WORK/savmem.dat") lines"
  [ "$(grep -c $'\r$' "$WORK/savmem.dat")" -eq 115 ] || fail "savmem.dat lines do not all end in CR LF"
  # The current band, 2 m, is the character 48 + 12 in the header.
  [ "$(savmem_line 1)" = "QUORVEL v3.5b 3.6a <0" ] || fail "savmem.dat header is '$(savmem_line 1)'"
  local bank slot line
  for bank in 0 1 2 3 4 5 6 7 8 9; do
    for slot in 0 1 2 3 4 5 6 7 8 9; do
      line=$(channel_line "$bank" "$slot")
      case "$bank$slot" in
        01) [ "$line" = "$CH01" ] || fail "channel 01 in savmem.dat is '$line'" ;;
        25) [ "$line" = "$CH25" ] || fail "channel 25 in savmem.dat is '$line'" ;;
        *) [ "$line" = "9" ] || fail "channel $bank$slot in savmem.dat is '$line', not empty" ;;
      esac
    done
  done
  printf '%s\r\n' "Memory Bank Information" "  " \
    "  " "Bank0" "Slot 1 A=7.1  B=7.1  LSB       " \
    "  " "Bank2" "Slot 5 A=145.5  FMN  Repeater  -600Khz          CTCSS=012" \
    > "$WORK/memory.expected"
  cmp -s "$WORK/memory.txt" "$WORK/memory.expected" || fail "memory.txt is:
$(cat -A "$WORK/memory.txt")
expected:
$(cat -A "$WORK/memory.expected")"
}
check_files

# ---- Run 2: restart and recall -----------------------------------------------------------------
mark=$(log_mark)
start_quorvel
wait_for_poll
# The program comes back on the band it was left on.
commands_since "$mark" | grep -qx 'BS013;' || fail "the restarted program did not select 2 m"

# G 1: the simplex channel. Split off, band, frequency; the mode change first switches off
# the repeater shift and tone of the band it leaves and keeps the recalled frequency; the
# channel has no tone; its preamp.
mark=$(log_mark)
keys g 1
settle
expect_commands "$mark" "G 1" \
  "FT0;" "BS003;" "FA007100000;" "OS00;" "CT00;" "MD01;" "NA00;" "CT00;" "PA00;"

# G B 2 5: the repeater channel. No split command; band, frequency, the mode (in FM the
# squelch is asked for); the shift with its offset in 50 kHz steps; the tone; the 2 m preamp.
mark=$(log_mark)
keys g b 2 5
settle
expect_commands "$mark" "G B 2 5" \
  "BS013;" "FA145500000;" "OS00;" "MD0B;" "NA00;" "SQ0;" "EX0103180012;" "OS02;" \
  "CN00012;" "CT02;" "PA10;"

mark=$(log_mark)
keys q
wait_exit "$QUORVEL_PID" 10 || fail "quorvel ended with an error code"
# The second run rewrote the files from what it loaded: both channels are still there.
check_files
echo "PASS channels_restart"
