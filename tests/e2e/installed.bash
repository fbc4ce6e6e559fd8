# Checks of an installed Quorvel (sourced by install.sh and package.sh after common.bash):
# the files of the install tree, a run from an empty folder with the working folder in a
# temporary home, and every early end with its line and exit code. PREFIX is the tree's
# prefix (the folder holding bin/ and share/).

# check_tree PREFIX VERSION MANSUFFIX: --version, --help, the manual pages rendered by man
# without a warning, the example configuration and the voice pack's clips.
check_tree() {
  local prefix=$1 version=$2 suffix=$3 page
  [ "$("$prefix/bin/quorvel" --version)" = "quorvel $version" ] ||
    fail "--version printed '$("$prefix/bin/quorvel" --version)', expected 'quorvel $version'"
  "$prefix/bin/quorvel" --help > "$WORK/help.txt" || fail "--help ended with an error"
  for word in --dir --rig-server --version --help XDG_CONFIG_HOME .config/quorvel \
      share/quorvel/wave "Exit codes"; do
    grep -qF -- "$word" "$WORK/help.txt" || fail "--help does not mention $word"
  done

  for page in quorvel ftx-sim; do
    local file="$prefix/share/man/man1/$page.1$suffix"
    [ -f "$file" ] || fail "no manual page $file"
    MANWIDTH=80 MANPAGER=cat man --warnings -l "$file" > "$WORK/$page.man" 2> "$WORK/$page.warnings" ||
      fail "man could not show $file"
    [ ! -s "$WORK/$page.warnings" ] || fail "man warns about $page.1: $(cat "$WORK/$page.warnings")"
  done
  for section in SYNOPSIS OPTIONS "WORKING FOLDER" CONFIGURATION KEYS "EXIT STATUS" FILES EXAMPLES; do
    grep -q "^$section" "$WORK/quorvel.man" || fail "quorvel(1) has no $section section"
  done
  grep -q "Line 10, the last 2 characters if the line is exactly 9 long" "$WORK/quorvel.man" ||
    fail "quorvel(1) does not give the configuration's character positions"

  # The example configuration: radio on COM3 at 38400, no relay, no debug log.
  local example="$prefix/share/quorvel/quorvel.cfg.example"
  [ -f "$example" ] || fail "no $example"
  mapfile -t lines < "$example"
  [ "${lines[0]: -1}" = 3 ] && [ "${lines[1]:6}" = 38400 ] && [ "${lines[9]: -1}" = 0 ] &&
    [ "${lines[10]:6:1}" = 0 ] || fail "the example configuration is not COM3, 38400, no relay, no debug: ${lines[*]}"

  # Every clip of the word list is in the pack.
  local pack="$prefix/share/quorvel/wave" name
  [ -f "$pack/voice.txt" ] || fail "the installed pack has no voice.txt"
  while IFS=$'\t' read -r name _; do
    [ -n "$name" ] && [ "${name:0:1}" != "#" ] || continue
    [[ $name == *.* ]] || name="$name.wav"
    [ -s "$pack/$name" ] || fail "the installed pack lacks $name"
  done < "$SOURCE_DIR/voice/words.tsv"
}

# run_from_home PREFIX: the installed program started in an empty folder, its working
# folder ~/.config/quorvel of a temporary home holding the example configuration and a
# COM3 link to the installed simulator. It connects, speaks from the installed pack, and
# Q leaves savmem.dat in the working folder.
run_from_home() {
  local prefix=$1
  local home="$WORK/home" empty="$WORK/empty"
  local config="$home/.config/quorvel"
  mkdir -p "$config" "$empty"
  cp "$prefix/share/quorvel/quorvel.cfg.example" "$config/quorvel.cfg"
  "$prefix/bin/ftx-sim" --link "$config/COM3" --log "$WORK/sim.log" > /dev/null &
  PIDS+=($!)
  for _ in $(seq 1 100); do [ -e "$config/COM3" ] && break; sleep 0.05; done
  [ -e "$config/COM3" ] || fail "the installed ftx-sim did not make its link"

  (cd "$empty" && exec env -u XDG_CONFIG_HOME HOME="$home" SDL_AUDIODRIVER=disk \
    SDL_DISKAUDIOFILE="$WORK/audio.raw" "$prefix/bin/quorvel" > "$WORK/quorvel.out" 2>&1) &
  QUORVEL_PID=$!
  PIDS+=($QUORVEL_PID)
  wait_for_poll
  keys q
  local rc=0
  wait_exit "$QUORVEL_PID" 20 || rc=$?
  [ "$rc" -eq 0 ] || fail "the installed quorvel ended with $rc: $(cat "$WORK/quorvel.out")"
  [ "$(wc -l < "$config/savmem.dat")" -eq 115 ] || fail "no savmem.dat in $config"
  [ -s "$config/memory.txt" ] || fail "no memory.txt in $config"
  [ -z "$(ls -A "$empty")" ] || fail "the program wrote into the folder it was started in: $(ls -A "$empty")"
  # Speech reached the sound device: over a second of sound, not all of it silence.
  python3 - "$WORK/audio.raw" <<'PY' || fail "nothing was heard from the installed pack"
import sys
data = open(sys.argv[1], "rb").read()
loud = sum(1 for i in range(0, len(data) - 1, 2)
           if abs(int.from_bytes(data[i:i + 2], "little", signed=True)) > 1000)
sys.exit(0 if len(data) > 88200 and loud > 4000 else 1)
PY
}

# check_early_ends PREFIX: no configuration anywhere, no voice pack, no sound device, and
# neither terminal nor display: each a printed line and its exit code.
check_early_ends() {
  local prefix=$1 rc
  local nowhere="$WORK/nowhere" nohome="$WORK/nohome"
  mkdir -p "$nowhere" "$nohome"

  # No quorvel.cfg: the folders looked in are named. Without a sound device the program
  # says so, rings, and goes on (here to the missing configuration).
  rc=0
  (cd "$nowhere" && env -u XDG_CONFIG_HOME HOME="$nohome" SDL_AUDIODRIVER=no-such-driver \
    "$prefix/bin/quorvel" > "$WORK/nocfg.out" 2>&1) || rc=$?
  [ "$rc" -eq 3 ] || fail "without a configuration the exit code was $rc: $(cat "$WORK/nocfg.out")"
  grep -qxF "quorvel: configuration file not found: looked for quorvel.cfg in $nowhere and $nohome/.config/quorvel" \
    "$WORK/nocfg.out" || fail "no line naming the folders looked in: $(cat "$WORK/nocfg.out")"
  grep -q "^quorvel: no sound device: .*running on without speech$" "$WORK/nocfg.out" ||
    fail "no line saying there is no sound device: $(cat "$WORK/nocfg.out")"

  # --dir names the working folder outright, even where the current folder has a
  # configuration.
  rc=0
  (cd "$WORK/home/.config/quorvel" && SDL_AUDIODRIVER=dummy \
    "$prefix/bin/quorvel" --dir "$nowhere" > "$WORK/dir.out" 2>&1) || rc=$?
  [ "$rc" -eq 3 ] || fail "with --dir naming a folder without configuration the exit code was $rc"
  grep -qxF "quorvel: configuration file not found: looked for quorvel.cfg in $nowhere" "$WORK/dir.out" ||
    fail "--dir did not name the working folder: $(cat "$WORK/dir.out")"

  # No voice pack: the program alone in a bin/ folder, a configuration beside the user.
  local lonely="$WORK/lonely"
  mkdir -p "$lonely/bin" "$lonely/work"
  cp "$prefix/bin/quorvel" "$lonely/bin/"
  cp "$prefix/share/quorvel/quorvel.cfg.example" "$lonely/work/quorvel.cfg"
  local want="quorvel: no voice pack found: no clips in $lonely/work/wave, $lonely/share/quorvel/wave and $lonely/bin/share/quorvel/wave"
  # On a terminal (script gives it one) the bell rings after the line.
  rc=0
  script -qec "cd '$lonely/work' && exec '$lonely/bin/quorvel'" /dev/null < /dev/null > "$WORK/nopack.tty" 2>&1 || rc=$?
  [ "$rc" -eq 6 ] || fail "without a voice pack the exit code on a terminal was $rc: $(cat "$WORK/nopack.tty")"
  grep -qF "$want" "$WORK/nopack.tty" || fail "no line naming where the pack was looked for: $(cat "$WORK/nopack.tty")"
  grep -q $'\a' "$WORK/nopack.tty" || fail "the bell did not ring"
  # Into a file or the journal: the same line, no bell character.
  rc=0
  (cd "$lonely/work" && "$lonely/bin/quorvel" > "$WORK/nopack.out" 2>&1) || rc=$?
  [ "$rc" -eq 6 ] || fail "without a voice pack the exit code was $rc"
  grep -qF "$want" "$WORK/nopack.out" || fail "no line without a terminal: $(cat "$WORK/nopack.out")"
  ! grep -q $'\a' "$WORK/nopack.out" || fail "a bell character went into a file"

  # Neither a terminal nor a display, as a plain service would start it: no key could
  # ever arrive, so it ends at once.
  rc=0
  (cd "$WORK/home/.config/quorvel" && env -u DISPLAY -u WAYLAND_DISPLAY HOME="$WORK/home" \
    "$prefix/bin/quorvel" < /dev/null > "$WORK/nokeys.out" 2>&1) || rc=$?
  [ "$rc" -eq 7 ] || fail "without terminal and display the exit code was $rc: $(cat "$WORK/nokeys.out")"
  [ "$(wc -l < "$WORK/nokeys.out")" -eq 1 ] &&
    grep -q "^quorvel: no display and no terminal to take keys from" "$WORK/nokeys.out" ||
    fail "not one line saying no keys can arrive: $(cat "$WORK/nokeys.out")"
}
