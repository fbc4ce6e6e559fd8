# End to end: tone codes kept and told as the radio has them. A band line and a channel line
# saved with a two-digit tone ("12") keep it across a restart; "memory.txt" lists the short
# channel line and marks a channel whose DCS code the radio does not have (700), which O and
# F then do not claim; DCS codes below 500 and above are typed after D, go to the radio as
# "CN01" + index and "CT03", are stored, listed, and recalled and spoken after a restart.
# Run as: bash tones_restart.sh BUILD_DIR SOURCE_DIR
source "$(dirname "$0")/common.bash"

savmem_line() { sed -n "${1}p" "$WORK/savmem.dat" | tr -d '\r'; }
heard_now() { python3 "$SOURCE_DIR/tests/e2e/spoken.py" read "$WORK/wave" "$WORK/audio.raw"; }
# start_heard: a run that writes what it plays to audio.raw, once it polls.
start_heard() {
  rm -f "$WORK/audio.raw"
  (cd "$WORK" && SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$WORK/audio.raw" \
    exec "$BUILD_DIR/quorvel" > "$WORK/quorvel.out" 2>&1) &
  QUORVEL_PID=$!
  PIDS+=($QUORVEL_PID)
  wait_for_poll
}
quit() {
  keys q
  wait_exit "$QUORVEL_PID" 10 || fail "quorvel ended with an error code"
}

# ---- Run 1 writes a memory file; it is then given the lines an older program left -------
start_connected
quit
python3 - "$WORK/savmem.dat" <<'PY'
import sys
path = sys.argv[1]
lines = open(path, "rb").read().decode().split("\r\n")
lines[0] = lines[0][:19] + "<0"                        # current band 2 m
lines[12] = "05A145500000B145500000" + "12" + "0"      # 2 m, FM narrow, tone "12"
lines[15] = "0512A145500000B145500000" + "12" + "0"    # channel 0: 27 characters
lines[16] = "0512A145500000B145500000" + "700" + "0"   # channel 1: DCS 700
open(path, "wb").write("\r\n".join(lines).encode())
PY

# ---- Run 2: the short tones are read as 012 -----------------------------------------------
mark=$(log_mark)
start_quorvel
wait_for_poll
commands_since "$mark" | grep -qx 'CN00012;' || fail "the band's tone 12 was not put on the radio"
quit
[ "$(savmem_line 13)" = "05A145500000B1455000000120" ] || fail "2 m line after a run: '$(savmem_line 13)'"
[ "$(savmem_line 16)" = "0512A145500000B1455000000120" ] || fail "channel 0 after a run: '$(savmem_line 16)'"
grep -q $'^Slot 0 A=145.5  B=145.5  FMN .*CTCSS=012\r$' "$WORK/memory.txt" \
  || fail "memory.txt does not list channel 0: $(cat "$WORK/memory.txt")"
grep -q $'^Slot 1 .*DCS=700 (not a code of the radio: no tone)\r$' "$WORK/memory.txt" \
  || fail "memory.txt does not mark channel 1: $(cat "$WORK/memory.txt")"

# ---- Run 3: DCS 700 is not claimed; three DCS codes typed and stored ----------------------
python3 "$SOURCE_DIR/tests/e2e/spoken.py" make "$WORK/wave" dcs ctcss invalid options
start_heard
mark=$(log_mark)
keys g 1
settle
if commands_since "$mark" | grep -q '^CN'; then fail "DCS 700 was put on the radio"; fi
keys o f
mark=$(log_mark)
keys i d 0 2 3 Return
settle
expect_commands "$mark" "I D 0 2 3 Enter" "CN01000;" "CT03;"
keys c 2 i
mark=$(log_mark)
keys i d 1 3 1 Return
settle
expect_commands "$mark" "I D 1 3 1 Enter" "CN01021;" "CT03;"
keys c 3 i
mark=$(log_mark)
keys i d 7 5 4 Return
settle
expect_commands "$mark" "I D 7 5 4 Enter" "CN01103;" "CT03;"
keys c 4
sleep 0.5
quit
mapfile -t heard < <(heard_now)
# G 1 says "dcs invalid"; O and F then name no tone; each code is "dcs" (D) and "dcs" (on).
said="${heard[*]}"
after="${said#*dcs invalid options }"
[ "$after" != "$said" ] || fail "G 1 and O were heard as: $said"
[ "${after%% dcs*}" = "" ] || [ "${after%%dcs*}" = "" ] || fail "O or F named a tone: $said"
[ "$(grep -o 'dcs' <<<"$after" | wc -l)" -eq 8 ] || fail "heard: $said"
for slot_code in "2 DCS=023" "3 DCS=131" "4 DCS=754"; do
  grep -q "^Slot ${slot_code% *} .*${slot_code#* }"$'\r$' "$WORK/memory.txt" \
    || fail "memory.txt does not list slot ${slot_code% *} with ${slot_code#* }: $(cat "$WORK/memory.txt")"
done

# ---- Run 4: the stored codes come back after a restart, put on and spoken ----------------
python3 "$SOURCE_DIR/tests/e2e/spoken.py" make "$WORK/wave" dcs 0 1 2 3 4 5 6 7 8 9
start_heard
for slot_index in "2 CN01000;" "3 CN01021;" "4 CN01103;"; do
  mark=$(log_mark)
  keys g "${slot_index% *}"
  settle
  commands_since "$mark" | grep -qx "${slot_index#* }" || fail "G ${slot_index% *} did not send ${slot_index#* }"
  commands_since "$mark" | grep -qx 'CT03;' || fail "G ${slot_index% *} did not send CT03"
done
quit
said=" $(heard_now | tr '\n' ' ')"
for code in "0 2 3" "1 3 1" "7 5 4"; do
  [[ "$said" == *" dcs $code "* ]] || fail "DCS $code was not spoken: $said"
done
echo "PASS tones_restart"
