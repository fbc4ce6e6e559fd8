#!/usr/bin/env bash
# The default voice pack: generated from scratch, it holds a playable 16-bit mono WAV file
# for every name of the word list, for every clip name the sources play, and for the digits.
#   usage: voice_pack.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
source_dir="$(cd "$2" && pwd)"
pack="$(mktemp -d)"
trap 'rm -rf "$pack"' EXIT

"$source_dir/voice/make-voice-pack" "$pack"

failures=0
check() {  # clip name as a program passes it
  local name="$1" file="$1"
  case "$(echo "$file" | tr 'A-Z' 'a-z')" in *.wav) ;; *) file="$file.wav" ;; esac
  # The player falls back to a file whose name differs only in letter case.
  [ -e "$pack/$file" ] || file="$(ls "$pack" | grep -Fxi -m1 -- "$file" || echo "$file")"
  if [ ! -s "$pack/$file" ]; then
    echo "missing clip: $name ($file)"; failures=$((failures + 1)); return
  fi
  local info
  info="$(soxi "$pack/$file" 2>/dev/null || true)"
  if ! grep -q 'Channels *: 1' <<<"$info" || ! grep -q 'Precision *: 16-bit' <<<"$info" ||
     [ "$(soxi -s "$pack/$file" 2>/dev/null || echo 0)" -le 0 ]; then
    echo "not a 16-bit mono WAV with sound: $file"; failures=$((failures + 1))
  fi
}

mapfile -t listed < <(grep -v '^#' "$source_dir/voice/words.tsv" | cut -f1 | grep -v '^$')
# Every literal clip name handed to the player anywhere in the sources.
mapfile -t played < <(grep -rhoE 'playClip(Async)?\([^,()]*,[[:space:]]*"[^"]+"' "$source_dir/src" |
                        sed -E 's/.*"([^"]+)"$/\1/' | sort -u)
[ ${#listed[@]} -gt 100 ] || { echo "word list too short: ${#listed[@]}"; exit 1; }
[ ${#played[@]} -gt 0 ] || { echo "no clip names found in the sources"; exit 1; }

for name in "${listed[@]}" "${played[@]}" 0 1 2 3 4 5 6 7 8 9; do check "$name"; done

# The pause clip is the radio's whole answer time: it must be short and silent.
delay_ms="$(soxi -D "$pack/delay.wav" | awk '{ printf "%d", $1 * 1000 + 0.5 }')"
[ "$delay_ms" -eq 120 ] || { echo "delay.wav lasts $delay_ms ms"; failures=$((failures + 1)); }
peak="$(sox "$pack/delay.wav" -n stat 2>&1 | awk '/Maximum amplitude/ { print $3 }')"
awk -v p="$peak" 'BEGIN { exit !(p == 0) }' || { echo "delay.wav is not silent"; failures=$((failures + 1)); }

# Names that share a file ("3", "3.wav") get exactly one.
[ "$(ls "$pack" | grep -ci '^3\.wav$')" -eq 1 ] || { echo "3.wav not unique"; failures=$((failures + 1)); }

# The record: the default voice, and every clip listed as generated with its checksum.
grep -qx 'engine espeak-ng' "$pack/voice.txt" && grep -qx 'voice en' "$pack/voice.txt" &&
  grep -qx 'rate 165' "$pack/voice.txt" || { echo "voice.txt: $(grep -v '^[#c]' "$pack/voice.txt")"; failures=$((failures + 1)); }
for file in "$pack"/*.wav; do
  grep -qx "clip ${file##*/} $(md5sum <"$file" | cut -d' ' -f1)" "$pack/voice.txt" ||
    { echo "not recorded as generated: ${file##*/}"; failures=$((failures + 1)); }
done

# A second run keeps what is there and makes nothing new.
before="$(ls -l --time-style=+%s.%N "$pack" | md5sum)"
"$source_dir/voice/make-voice-pack" "$pack"
[ "$before" = "$(ls -l --time-style=+%s.%N "$pack" | md5sum)" ] || { echo "second run changed the pack"; failures=$((failures + 1)); }

echo "checked ${#listed[@]} listed and ${#played[@]} played clip names: $failures failures"
[ "$failures" -eq 0 ]
