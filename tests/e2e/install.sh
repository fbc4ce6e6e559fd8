# `cmake --install` into a temporary prefix: the files of the install tree, the installed
# program run from an empty folder with its working folder in a temporary home, and its
# early ends, each with its line and exit code.
source "$(dirname "$0")/common.bash"
source "$(dirname "$0")/installed.bash"

PREFIX="$WORK/prefix"
cmake --install "$BUILD_DIR" --prefix "$PREFIX" > "$WORK/install.log" || fail "cmake --install failed"
for file in bin/quorvel bin/ftx-sim share/quorvel/quorvel.cfg.example share/man/man1/quorvel.1 \
    share/man/man1/ftx-sim.1 share/doc/quorvel/README.md lib/systemd/system/quorvel@.service; do
  [ -e "$PREFIX/$file" ] || fail "cmake --install did not install $file"
done
grep -qx "ExecStart=$PREFIX/bin/quorvel --wait-for-radio --quiet-screen" "$PREFIX/lib/systemd/system/quorvel@.service" ||
  fail "the service does not start the program of its own prefix"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$BUILD_DIR/CMakeCache.txt")

check_tree "$PREFIX" "$version" ""

# Without the speech engine the build cannot make its pack: configuring stops with a
# message naming it, rather than installing an empty pack. The engine is hidden in a
# mount namespace of this command alone.
if unshare -m true 2>/dev/null; then
  rc=0
  unshare -m sh -c 'mount --bind /dev/null "$(readlink -f "$(command -v espeak-ng)")" &&
    exec cmake -S "$1" -B "$2" -G Ninja' sh "$SOURCE_DIR" "$WORK/nospeech" > "$WORK/nospeech.log" 2>&1 || rc=$?
  [ "$rc" -ne 0 ] || fail "the build was configured without espeak-ng"
  grep -q "espeak-ng cannot be found" "$WORK/nospeech.log" || fail "no message naming the missing engine: $(tail "$WORK/nospeech.log")"
else
  echo "note: no mount namespace here; configuring without espeak-ng not tried"
fi
start_own_display
run_from_home "$PREFIX"
check_early_ends "$PREFIX"
echo "PASS install"
