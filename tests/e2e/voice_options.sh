#!/usr/bin/env bash
# make-voice-pack's choices: each engine at two rates, the rate shortening the clips, the
# record that lets a later run go on in the same voice, --force remaking only generated
# clips, and clear refusals of bad options. Packs of a few clips keep it quick; flite also
# makes a whole pack.
#   usage: voice_options.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
source_dir="$(cd "$2" && pwd)"
make_pack="$source_dir/voice/make-voice-pack"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
recorded() { awk -v k="$2" '$1 == k { print $2; exit }' "$1/voice.txt"; }
md5() { md5sum <"$1" | cut -d' ' -f1; }
# Total seconds of the named clips of a pack.
total() {
  local pack=$1 sum=0; shift
  for f in "$@"; do sum=$(awk -v a="$sum" -v b="$(soxi -D "$pack/$f")" 'BEGIN { print a + b }'); done
  echo "$sum"
}
wav_ok() {  # 16-bit mono with sound
  local info
  info="$(soxi "$1" 2>/dev/null)" || return 1
  grep -q 'Channels *: 1' <<<"$info" && grep -q 'Precision *: 16-bit' <<<"$info" &&
    [ "$(soxi -s "$1")" -gt 0 ]
}

subset=(1.wav 4.wav point.wav mhz.wav ftx.wav khz.wav)
only="1,4,point,mhz,ftx.wav,khz"

# Each engine at a slow and a fast rate: every clip there, the record right, and the fast
# clips clearly shorter.
for engine in espeak-ng flite festival; do
  command -v "$engine" >/dev/null || { fail "$engine is not installed (scripts/install-deps)"; continue; }
  for rate in 120 300; do
    pack="$work/$engine-$rate"
    "$make_pack" --engine "$engine" --rate "$rate" --only "$only" "$pack" ||
      { fail "$engine at $rate: exit $?"; continue; }
    for f in "${subset[@]}"; do wav_ok "$pack/$f" || fail "$engine at $rate: $f missing or not 16-bit mono"; done
    [ "$(ls "$pack"/*.wav | wc -l)" -eq ${#subset[@]} ] || fail "$engine at $rate: clips beyond --only: $(ls "$pack")"
    [ "$(recorded "$pack" engine)" = "$engine" ] && [ "$(recorded "$pack" rate)" = "$rate" ] ||
      fail "$engine at $rate: record says $(recorded "$pack" engine) $(recorded "$pack" rate)"
    [ "$(grep -c '^clip ' "$pack/voice.txt")" -eq ${#subset[@]} ] || fail "$engine at $rate: record lists $(grep -c '^clip ' "$pack/voice.txt") clips"
  done
  slow=$(total "$work/$engine-120" "${subset[@]}")
  fast=$(total "$work/$engine-300" "${subset[@]}")
  echo "$engine: ${#subset[@]} clips last $slow s at 120 and $fast s at 300 words a minute"
  awk -v s="$slow" -v f="$fast" 'BEGIN { exit !(f < 0.7 * s) }' || fail "$engine: rate 300 not clearly shorter ($fast s against $slow s)"
done

# Another voice of the same engine changes the sound.
"$make_pack" --voice en-us --only 1 "$work/en-us" && "$make_pack" --voice en-gb --only 1 "$work/en-gb" ||
  fail "espeak-ng voices en-us and en-gb"
[ "$(md5 "$work/en-us/1.wav")" != "$(md5 "$work/en-gb/1.wav")" ] || fail "voices en-us and en-gb give the same clip"

# A whole pack with flite: every name of the word list.
full="$work/flite-full"
"$make_pack" --engine flite --voice kal16 --rate 200 "$full" || fail "whole flite pack: exit $?"
missing=0
while IFS= read -r name; do
  file="$name"; [[ ${file,,} == *.wav ]] || file="$file.wav"
  wav_ok "$full/$file" || { echo "missing in the flite pack: $file"; missing=$((missing + 1)); }
done < <(grep -v '^#' "$source_dir/voice/words.tsv" | cut -f1 | grep -v '^$')
[ "$missing" -eq 0 ] || fail "$missing clips missing from the whole flite pack"

# A later run without options goes on in the recorded voice: flite's slt speaks at
# 16 kHz, espeak-ng at 22.05 kHz.
pack="$work/flite-300"
"$make_pack" --only "$only,7" "$pack" || fail "completing the flite pack: exit $?"
[ "$(soxi -r "$pack/7.wav")" = 16000 ] || fail "7.wav of the completed flite pack is at $(soxi -r "$pack/7.wav") Hz"
[ "$(recorded "$pack" engine)" = flite ] && [ "$(recorded "$pack" rate)" = 300 ] || fail "completing changed the record"
grep -q '^clip 7.wav ' "$pack/voice.txt" || fail "the new clip is not in the record"

# Another rate without --force is refused and changes nothing.
before="$(cd "$pack" && md5sum ./* | md5sum)"
if "$make_pack" --rate 200 "$pack" 2>"$work/err"; then fail "another rate without --force was accepted"
else
  code=$?
  [ "$code" -eq 2 ] || fail "another rate without --force: exit $code"
  grep -q -- '--force' "$work/err" || fail "the refusal does not mention --force: $(cat "$work/err")"
fi
[ "$before" = "$(cd "$pack" && md5sum ./* | md5sum)" ] || fail "the refused run changed the pack"

# --force remakes generated clips only: a clip put there by hand and a generated one
# replaced by hand afterwards are both kept.
sox -n -r 16000 -b 16 -c 1 "$pack/mine.wav" synth 0.3 sine 440
cp "$pack/mine.wav" "$work/mine.wav"
rm "$pack/khz.wav" && cp "$work/mine.wav" "$pack/khz.wav"           # a hand-made clip
cp "$work/mine.wav" "$pack/4.wav"                                    # a generated one, replaced
sed -i '/^clip khz.wav /d' "$pack/voice.txt"
old_point="$(md5 "$pack/point.wav")" old_point_len="$(soxi -D "$pack/point.wav")"
"$make_pack" --force --rate 120 --only "$only" "$pack" 2>"$work/err" || fail "--force: exit $?"
[ "$(md5 "$pack/khz.wav")" = "$(md5 "$work/mine.wav")" ] || fail "--force replaced a hand-made clip"
[ "$(md5 "$pack/4.wav")" = "$(md5 "$work/mine.wav")" ] || fail "--force replaced a clip changed by hand"
[ "$(md5 "$pack/point.wav")" != "$old_point" ] || fail "--force did not remake point.wav"
awk -v a="$(soxi -D "$pack/point.wav")" -v b="$old_point_len" 'BEGIN { exit !(a > b) }' ||
  fail "point.wav at 120 is not longer than at 300"
grep -q 'khz.wav' "$work/err" || fail "--force did not name the clips it kept"
[ "$(recorded "$pack" rate)" = 120 ] || fail "--force did not record the new rate"
! grep -qE '^clip (4|khz)\.wav ' "$pack/voice.txt" || fail "hand-made clips listed as generated"
# And they stay hand-made on the next --force too.
"$make_pack" --force --rate 130 --only "$only" "$pack" 2>/dev/null || fail "second --force: exit $?"
[ "$(md5 "$pack/4.wav")" = "$(md5 "$work/mine.wav")" ] || fail "a second --force replaced a clip changed by hand"

# A recording under another letter case is the clip: the player would find it, so no
# generated file may hide it.
mkdir "$work/cased"
cp "$work/mine.wav" "$work/cased/Point.wav"
"$make_pack" --only point,1 "$work/cased" || fail "pack with Point.wav: exit $?"
[ ! -e "$work/cased/point.wav" ] || fail "point.wav made beside a recorded Point.wav"
[ -s "$work/cased/1.wav" ] || fail "1.wav not made beside Point.wav"

# Bad command lines: exit code 2, a message naming the fault, nothing made.
no_flite="$work/no-flite"
mkdir "$no_flite"
for f in /usr/bin/* /bin/*; do
  name="${f##*/}"
  [ "$name" = flite ] || [ -e "$no_flite/$name" ] || ln -s "$f" "$no_flite/$name"
done
while IFS='|' read -r args expect; do
  out="$work/bad"
  rm -rf "$out"
  read -ra argv <<<"$args"
  code=0
  if [ "${argv[0]}" = NOFLITE ]; then
    PATH="$no_flite" "$make_pack" "${argv[@]:1}" "$out" 2>"$work/err" >/dev/null || code=$?
  else
    "$make_pack" "${argv[@]}" "$out" 2>"$work/err" >/dev/null || code=$?
  fi
  [ "$code" -eq 2 ] || fail "$args: exit $code, not 2"
  grep -qi -- "$expect" "$work/err" || fail "$args: message \"$(tail -1 "$work/err")\" lacks \"$expect\""
  [ ! -e "$out" ] || fail "$args: made $out"
done <<'CASES'
--rate 79|from 80 to 450
--rate 451|from 80 to 450
--rate fast|from 80 to 450
--rate=|needs a value
--engine say|unknown engine
--voice no-such-voice|no voice "no-such-voice"
--voice en+nosuchvariant|no voice "en+nosuchvariant"
--engine flite --voice no-such-voice|flite has no voice
--engine festival --voice no_such_voice|festival has no voice
--speed 200|unknown option --speed
--only 1,nosuchclip|no clip "nosuchclip.wav"
NOFLITE --engine flite|flite is missing
CASES
code=0
"$make_pack" 2>/dev/null || code=$?
[ "$code" -eq 2 ] || fail "no OUTDIR: exit $code"

echo "$failures failures"
[ "$failures" -eq 0 ]
