# The first set-up without sight, end to end: "quorvel --setup" finds the simulated radio
# behind by-id-like links at a CAT speed of its own, writes the link and the configuration,
# and a run then connects; no radio, a port the user may not open, and a configuration
# that disagrees each end with their own line and exit code. Then a normal start with a
# dangling COM3, with no permission and with another radio says "radio not found" and why.
# Run as: bash setup.sh BUILD_DIR SOURCE_DIR
source "$(dirname "$0")/common.bash"

QUORVEL="$BUILD_DIR/quorvel"
BYID="$WORK/by-id"
mkdir -p "$BYID"

# run_setup ARGS...: quorvel --setup in $WORK; its output in $WORK/setup.out, its exit code
# in $rc, its time in $elapsed_ms.
run_setup() {
  local start
  start=$(date +%s%N)
  set +e
  rm -f "$WORK/setup.raw"
  (cd "$WORK" && SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$WORK/setup.raw" \
    "$QUORVEL" --dir "$WORK" --setup "$@" > "$WORK/setup.out" 2>&1)
  rc=$?
  set -e
  elapsed_ms=$((($(date +%s%N) - start) / 1000000))
}
said() { grep -q -- "$1" "$WORK/setup.out" || fail "setup did not say '$1': $(cat "$WORK/setup.out")"; }

# A silent port: one end of a port pair that nobody answers on.
socat pty,link="$BYID/usb-Radio_X-if00-port0",raw,echo=0 pty,link="$WORK/silent-end",raw,echo=0 &
PIDS+=($!)
# The radio on the adapter's second interface, its CAT speed set to 4800.
"$BUILD_DIR/ftx-sim" --link "$BYID/usb-Radio_X-if01-port0" --log "$WORK/sim.log" \
  --control "$WORK/sim.ctl" --cat-rate 4800 &
PIDS+=($!)
SIM_PID=$!
for _ in $(seq 1 100); do
  [ -e "$BYID/usb-Radio_X-if00-port0" ] && [ -e "$BYID/usb-Radio_X-if01-port0" ] && break
  sleep 0.05
done

# A voice pack of the set-up's clips, each 40 ms long and each with its own sample value,
# so that what was said can be read back from the audio (and the speech takes little of
# the time measured).
setup_clips=(rfound speed noradio noperm portbusy portmiss notser othermod cfgdiff conf ok wrong
  0 1 2 3 4 5 6 7 8 9)
python3 "$SOURCE_DIR/tests/e2e/spoken.py" make "$WORK/wave" "${setup_clips[@]}"
chmod -R a+rX "$WORK/wave"
heard_setup() { python3 "$SOURCE_DIR/tests/e2e/spoken.py" read "$WORK/wave" "$WORK/setup.raw" | tr '\n' ' '; }

# ---- Found on the second port at 4800 --------------------------------------------------------
run_setup "$BYID/usb-Radio_X-if00-port0" "$BYID/usb-Radio_X-if01-port0"
[ "$rc" = 0 ] || fail "setup ended with $rc: $(cat "$WORK/setup.out")"
said "no answer on port 1"
said "radio found on port 2, speed 4800"
# (Two clips of the same value in a row are heard as one run: "4 8 0" is 4800.)
[ "$(heard_setup)" = "rfound 2 speed 4 8 0 conf ok " ] || fail "setup, heard: $(heard_setup)"
echo "setup found the radio in ${elapsed_ms} ms"
[ "$elapsed_ms" -le 4000 ] || fail "setup took ${elapsed_ms} ms for two ports"
[ "$(readlink "$WORK/COM3")" = "$BYID/usb-Radio_X-if01-port0" ] || fail "COM3 -> $(readlink "$WORK/COM3")"
sed -n 2p "$WORK/quorvel.cfg" | grep -qx 'Speed 4800' || fail "quorvel.cfg: $(cat "$WORK/quorvel.cfg")"
# The radio was only asked its model: no command of another code reached it.
if grep -aE '^[A-Z]{2}' "$WORK/sim.log" | grep -avx 'ID;' | grep -q .; then
  fail "setup sent more than questions: $(grep -aE '^[A-Z]{2}' "$WORK/sim.log" | sort -u)"
fi
(cd "$WORK" && "$QUORVEL" --check > "$WORK/check.out" 2>&1) || fail "the written configuration does not check: $(cat "$WORK/check.out")"

# A run there connects.
start_display
start_quorvel
wait_for_log '^BI;$' 30
wait_for_window
close_window
wait_exit "$QUORVEL_PID" 15 || fail "quorvel did not end cleanly after setup"

# ---- An existing configuration that disagrees ------------------------------------------------
printf 'COM5\r\nSpeed=9600\r\nSWR 0\r\n' > "$WORK/quorvel.cfg"
run_setup "$BYID/usb-Radio_X-if01-port0"
[ "$rc" = 4 ] || fail "a disagreeing configuration: exit $rc"
said "line 2"
[ "$(cat "$WORK/quorvel.cfg")" = "$(printf 'COM5\r\nSpeed=9600\r\nSWR 0\r\n')" ] || fail "changed without --write"
run_setup "$BYID/usb-Radio_X-if01-port0" --write
[ "$rc" = 0 ] || fail "--write ended with $rc: $(cat "$WORK/setup.out")"
[ "$(cat "$WORK/quorvel.cfg")" = "$(printf 'COM 3\r\nSpeed 4800\r\nSWR 0\r\n')" ] || fail "rewritten: $(od -c "$WORK/quorvel.cfg")"
[ "$(cat "$WORK/quorvel.cfg.bak")" = "$(printf 'COM5\r\nSpeed=9600\r\nSWR 0\r\n')" ] || fail "no .bak"

# ---- No radio: two silent ports at six speeds each -------------------------------------------
socat pty,link="$BYID/usb-Other-if00-port0",raw,echo=0 pty,link="$WORK/silent-end-2",raw,echo=0 &
PIDS+=($!)
for _ in $(seq 1 100); do [ -e "$BYID/usb-Other-if00-port0" ] && break; sleep 0.05; done
run_setup "$BYID/usb-Radio_X-if00-port0" "$BYID/usb-Other-if00-port0"
[ "$rc" = 1 ] || fail "no radio: exit $rc"
said "no answer on any port"
[ "$(heard_setup)" = "noradio " ] || fail "no radio, heard: $(heard_setup)"
echo "two silent ports tried in ${elapsed_ms} ms"
[ "$elapsed_ms" -le 4500 ] || fail "two silent ports took ${elapsed_ms} ms"

# ---- A port the user may not open ------------------------------------------------------------
# The radio's device belongs to the group dialout, as serial ports do; the user is not in it.
device=$(readlink -f "$BYID/usb-Radio_X-if01-port0")
chgrp dialout "$device" && chmod 0660 "$device"
chmod 0777 "$WORK"
# The runs as an ordinary user take the program and the sanitizers' leak suppressions from
# copies in the test's own folder: the build may lie in a folder only its owner can enter.
mkdir -m 0755 "$WORK/as-user"
cp "$QUORVEL" "$WORK/as-user/quorvel"
user_lsan=${LSAN_OPTIONS:-}
if [[ $user_lsan == *suppressions=* ]]; then
  supp=${user_lsan#*suppressions=}
  supp=${supp%%:*}
  cp "$supp" "$WORK/as-user/lsan.supp"
  user_lsan=${user_lsan/"$supp"/"$WORK/as-user/lsan.supp"}
fi
chmod -R a+rX "$WORK/as-user"
as_user=(env "LSAN_OPTIONS=$user_lsan" setpriv --reuid=nobody --regid=nogroup --clear-groups)
set +e
(cd "$WORK" && SDL_AUDIODRIVER=dummy "${as_user[@]}" \
  "$WORK/as-user/quorvel" --dir "$WORK" --setup "$BYID/usb-Radio_X-if01-port0" > "$WORK/setup.out" 2>&1)
rc=$?
set -e
[ "$rc" = 3 ] || fail "permission: exit $rc: $(cat "$WORK/setup.out")"
said "permission denied on $device"
said "sudo usermod -aG dialout"

# ---- Normal starts that end early say why ----------------------------------------------------
rm -rf "$WORK/wave"
clips=(ftx.wav 3 point 6 rnftx.wav portmiss noperm othermod noans 0 4 7 8 9)
python3 "$SOURCE_DIR/tests/e2e/spoken.py" make "$WORK/wave" "${clips[@]}"
chmod -R a+rX "$WORK/wave"
write_config 3 38400
# start_early_end [as-user]: a run that ends early; its line in $WORK/run.out, its exit
# code in $rc, the clips heard in $heard. With "as-user": run by an ordinary user.
start_early_end() {
  local runner=() program=$QUORVEL
  if [ "${1:-}" = as-user ]; then runner=("${as_user[@]}"); program=$WORK/as-user/quorvel; fi
  rm -f "$WORK/audio.raw"
  set +e
  (cd "$WORK" && SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$WORK/audio.raw" timeout 30 \
    "${runner[@]}" "$program" > "$WORK/run.out" 2>&1)
  rc=$?
  set -e
  heard=$(python3 "$SOURCE_DIR/tests/e2e/spoken.py" read "$WORK/wave" "$WORK/audio.raw" | tr '\n' ' ')
}

rm -f "$WORK/COM3"
ln -s "$WORK/unplugged" "$WORK/COM3"
start_early_end
[ "$rc" = 5 ] || fail "dangling COM3: exit $rc"
grep -q "radio not found: COM3: the port's link leads to $WORK/unplugged" "$WORK/run.out" ||
  fail "dangling COM3 said: $(cat "$WORK/run.out")"
[[ $heard == *"rnftx.wav portmiss"* ]] || fail "dangling COM3, heard: $heard"

rm -f "$WORK/COM3"
ln -s "$BYID/usb-Radio_X-if01-port0" "$WORK/COM3"
start_early_end as-user
[ "$rc" = 8 ] || fail "no permission: exit $rc: $(cat "$WORK/run.out")"
grep -q "radio not found: COM3: permission denied on $device: add yourself to the dialout group" \
  "$WORK/run.out" || fail "no permission said: $(cat "$WORK/run.out")"
[[ $heard == *"rnftx.wav noperm"* ]] || fail "no permission, heard: $heard"

# Another radio on COM3, at the configured speed.
"$BUILD_DIR/ftx-sim" --link "$WORK/other" --id 0670 &
PIDS+=($!)
for _ in $(seq 1 100); do [ -e "$WORK/other" ] && break; sleep 0.05; done
rm -f "$WORK/COM3"
ln -s "$WORK/other" "$WORK/COM3"
start_early_end
[ "$rc" = 5 ] || fail "another model: exit $rc"
grep -q "radio not found: another radio, model 670" "$WORK/run.out" || fail "another model said: $(cat "$WORK/run.out")"
[[ $heard == *"rnftx.wav othermod 6 7 0"* ]] || fail "another model, heard: $heard"

# ---- Waiting for a radio switched on later ---------------------------------------------------
clips=(ftx.wav 3 point 6 waitrad connected rnftx.wav)
rm -rf "$WORK/wave" "$WORK/savmem.dat"
python3 "$SOURCE_DIR/tests/e2e/spoken.py" make "$WORK/wave" "${clips[@]}"
write_config 3 38400
rm -f "$WORK/COM3" "$WORK/sim.log"
ln -s "$WORK/late-radio" "$WORK/COM3"
(cd "$WORK" && SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$WORK/audio.raw" \
  exec "$QUORVEL" --wait-for-radio > "$WORK/quorvel.out" 2>&1) &
QUORVEL_PID=$!
PIDS+=($QUORVEL_PID)
sleep 5
kill -0 "$QUORVEL_PID" 2>/dev/null || fail "quorvel did not wait for the radio: $(cat "$WORK/quorvel.out")"
"$BUILD_DIR/ftx-sim" --link "$WORK/late-radio" --log "$WORK/sim.log" &
PIDS+=($!)
wait_for_log '^BI;$' 30
sleep 1
wait_for_window
close_window
wait_exit "$QUORVEL_PID" 15 || fail "quorvel did not end cleanly after waiting for the radio"
heard=$(python3 "$SOURCE_DIR/tests/e2e/spoken.py" read "$WORK/wave" "$WORK/audio.raw" | tr '\n' ' ')
[[ $heard == "ftx.wav 3 point 6 waitrad "*"connected"* ]] || fail "waiting for the radio, heard: $heard"
echo "PASS setup"
