# End to end: the real program driven through the key map, in every mode on every band,
# against the simulated radio speaking the FTX's own dialect. Fails when the radio refused
# ("?;") any command the program sent, except the forms not yet confirmed on a radio,
# which it lists by name. Prints how many distinct command forms it exercised.
# Run as: bash dialect_sweep.sh BUILD_DIR SOURCE_DIR
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=/dev/null
source "$here/common.bash"

# fast KEY...: keys in one go, 10 ms apart; the program takes them from its queue in order.
fast() {
  xdotool windowfocus --sync "$WINDOW_ID" >/dev/null 2>&1 || true
  xdotool key --window "$WINDOW_ID" --clearmodifiers --delay 10 "$@" 2>/dev/null ||
    fail "could not send keys $*"
}

# settle: until the simulator's log has not grown for half a second (the program has
# worked through its key queue; the poll keeps adding two lines per 100 ms, so the count
# of lines other than the poll's is watched; in split the poll asks for VFO B).
settle() {
  local last=-1 now
  for _ in $(seq 1 200); do
    now=$(sim_log | grep -cv -e '^FA;$' -e '^FB;$' -e '^SM0;$' -e '^RM6;$' -e '^RM4;$' -e '^TX;$' || true)
    [ "$now" = "$last" ] && return 0
    last=$now
    sleep 0.5
  done
  fail "the program did not settle"
}

write_config 3 38400
start_sim --refusals-log "$WORK/refused.log"
start_display
start_quorvel
wait_for_log '^SM0;$' 30
wait_for_window
sleep 0.5

# Every band; on each, every mode the M key steps through, and in each mode the keys
# that act on the radio: width, power, gains and their second channels, tuning, the
# function switches on and off, level and keyer, read-outs, zero-in, tone squelch (CTCSS
# and DCS, then off), repeater shift on and off, C4FM and back.
per_mode=(w Up Down a Up Down Right Left r Up Down Right Left
  Right Left Prior Next KP_Add KP_Subtract
  F1 F1 F1 F2 F2 F3 F3 F4 F4 F5 F5 F6 F6 F7 F7 F8 F8 F9 F9
  l Up Down k Up Down k f o z
  i 1 2 Return i i 7 2 3 Return i i 6 1 2 Return d d i v v)
bands=("b 1" "b 2" "b 3" "b 4" "b 5" "b 6" "b 7" "b 8" "b 9" "b 0" "b x" "b t" "b s" "b u")
for band in "${bands[@]}"; do
  # shellcheck disable=SC2086
  fast $band
  for _ in 1 2 3 4 5 6; do
    fast "${per_mode[@]}" m
  done
  # The FM width through the extended commands, so that the wide FM mode is stepped too.
  fast x m m "${per_mode[@]}" m
  settle
done

# Once: power read and steps, menu read and write, the radio's own offset entry, AGC,
# antenna, microphone gain, tuner steps, transmit and tune, a typed frequency, memory
# channels stored, recalled and stepped.
fast b 4 m m p Up Down Up
fast n 0 3 0 7 0 4 Return Return n 0 1 0 3 1 8 Return 0 0 1 2 Return
fast x a x c x x F11 Up Down F11 F12 F12 F12
fast space space t t
fast e 1 4 period 2 5 Return
fast c 1 c 2 b t c 3 g 1 g 3 u u u
settle
fast b s m m m m i 7 5 4 Return v c 4 b 6 g 4
settle
# The menu items that lock the radio up are refused before they are sent.
fast n 0 3 0 6 0 1 Return Return n 0 4 0 1 0 8 Return Return
settle
grep -q -e '^EX030601' -e '^EX040108' "$WORK/sim.log" && fail "a menu item that hangs the radio was sent"

fast q
wait_exit "$QUORVEL_PID" 10 || fail "quorvel ended with an error code"

# The forms the reference leaves unsure: the speech processor, the tuner, voice messages
# and split. A refusal of one of them is listed, not failed.
unsure='^(PR0[0-9]|AC[0-9]|LM0|ST[0-9])'
refused=$(cat "$WORK/refused.log")
listed=$(echo "$refused" | grep -E "$unsure" | sort -u || true)
failed=$(echo "$refused" | grep -vE "$unsure" | grep -v '^$' | sort | uniq -c || true)
forms=$(sim_log | sed 's/[0-9]/n/g' | sort -u | wc -l)
commands=$(sim_log | wc -l)
echo "dialect sweep: $commands commands in $forms distinct forms"
[ -z "$listed" ] || echo "refused, of the forms not confirmed on a radio (PR, AC, LM, ST):
$listed"
[ -z "$failed" ] || fail "the radio refused:
$failed"
[ "$forms" -ge 50 ] || fail "only $forms command forms were exercised"
echo "dialect sweep: no refusals"
