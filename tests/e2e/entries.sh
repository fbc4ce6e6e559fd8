# End to end: the entries that take more than one key, typed into the real program's window,
# produce exactly the expected commands at the simulated radio, in order: a typed frequency,
# band choices by digit and by letter, a radio menu read and write, and a tone code in FM.
# Run as: bash entries.sh BUILD_DIR SOURCE_DIR
source "$(dirname "$0")/common.bash"

# The debug log (last configuration switch) shows the replies the program read.
write_config 3 38400 0 0 1
start_sim
start_own_display
start_quorvel
wait_for_poll
debug_lines() { tr -d '\r' < "$WORK/debug.dat"; }

# The run starts on 40 m (7.1 MHz, LSB). A tone entry outside FM is refused: no tone command
# goes out, and Enter (no frequency entry opened yet) only sends the frequency again.
mark=$(log_mark)
keys i 1 2 Return
settle
expect_commands "$mark" "I 1 2 Enter in LSB" "FA007100000;"

# A typed frequency: E sends the current frequency again; Enter selects the band of the typed
# MHz, puts the band's mode on the radio (mode, narrow filter off, the band's stored
# frequency and width), the band's split state (simplex), then the typed frequency, then
# the band's preamp.
mark=$(log_mark)
keys e 1 4 period 2 5 Return
settle
expect_commands "$mark" "E 1 4 . 2 5 Enter" \
  "FA007100000;" "BS005;" "MD02;" "NA00;" "FA014200000;" "SH0014;" "FT0;" "FA014250000;" "PA01;"

# A whole-MHz part outside 1..449 is refused at the point; the Enter that follows does nothing.
mark=$(log_mark)
keys e 5 0 0 period Return
settle
expect_commands "$mark" "E 5 0 0 . Enter" "FA014250000;"

# Band choice by digit: 40 m, then back to 20 m, which kept the typed frequency in its record.
mark=$(log_mark)
keys b 4
settle
expect_commands "$mark" "B 4" \
  "BS003;" "FA007100000;" "MD01;" "NA00;" "FA007100000;" "SH0014;" "PA00;"
mark=$(log_mark)
keys b 6
settle
expect_commands "$mark" "B 6" \
  "BS005;" "FA014250000;" "MD02;" "NA00;" "FA014250000;" "SH0014;" "PA01;"

# A radio menu read: N, six digits, Enter, Enter sends the bare menu command, and the
# radio's answer is what the program reads next.
mark=$(log_mark)
keys n 0 3 0 7 0 4 Return Return
settle
expect_commands "$mark" "N 030704 Enter Enter" "EX030704;"
debug_lines | grep -A1 -x 'TX=EX030704;' | grep -qx 'RX=EX0307040;' \
  || fail "the menu reply was not read after EX030704"

# A menu write with a parameter, then reading it back from the radio.
mark=$(log_mark)
keys n 0 1 0 3 1 6 Return 0 2 0 0 Return
settle
expect_commands "$mark" "N 010316 Enter 0200 Enter" "EX0103160200;"
mark=$(log_mark)
keys n 0 1 0 3 1 6 Return Return
settle
expect_commands "$mark" "N 010316 Enter Enter" "EX010316;"
debug_lines | grep -A1 -x 'TX=EX010316;' | grep -qx 'RX=EX0103160200;' \
  || fail "the menu value written was not read back"

# Band choice by letter: T is 2 m, FM narrow; in FM the squelch level is asked for and the
# 2 m preamp has its own command.
mark=$(log_mark)
keys b t
settle
expect_commands "$mark" "B T" "BS013;" "FA145000000;" "MD0B;" "NA00;" "SQ0;" "PA10;"

# A tone code typed with two digits goes out as three ("012"), then tone squelch on.
mark=$(log_mark)
keys i 1 2 Return
settle
expect_commands "$mark" "I 1 2 Enter in FM" "CN00012;" "CT02;"
# I again switches tone squelch off.
mark=$(log_mark)
keys i
settle
expect_commands "$mark" "I (off)" "CT00;"

mark=$(log_mark)
keys q
wait_exit "$QUORVEL_PID" 10 || fail "quorvel ended with an error code"
commands_since "$mark" | grep -qx 'TX0;' || fail "Q did not send TX0"
echo "PASS entries"
