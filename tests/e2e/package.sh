# The Debian package: scripts/package from a fresh clone of the committed sources, its
# control fields (run-time dependencies only), its files, lintian, the service checked by
# systemd-analyze, and the package unpacked into a temporary root run as an installed
# program is.
source "$(dirname "$0")/common.bash"
source "$(dirname "$0")/installed.bash"

# The package is made by its own Release build, whatever the build under test, so
# scripts/test runs this once (label "long").

CLONE="$WORK/clone"
git clone -q --no-hardlinks "$SOURCE_DIR" "$CLONE" || fail "git clone failed"
git -C "$CLONE" checkout -q "$(git -C "$SOURCE_DIR" rev-parse HEAD)"
(cd "$CLONE" && scripts/package) > "$WORK/package.log" 2>&1 ||
  fail "scripts/package failed: $(tail -n 20 "$WORK/package.log")"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$CLONE/build/package/CMakeCache.txt")
DEB="$CLONE/build/quorvel_${version}_$(dpkg --print-architecture).deb"
[ -f "$DEB" ] || fail "no $DEB; made: $(ls "$CLONE/build")"

# Control fields: the libraries running needs (computed from the binaries) and a font;
# the speech engine and sox only recommended; nothing for building or testing.
field() { dpkg-deb -f "$DEB" "$1"; }
depends=$(field Depends)
for package in libsdl2-2.0-0 libsdl2-ttf-2.0-0 libncursesw6 libfontconfig1 fonts-dejavu-core; do
  [[ ", $depends" == *", $package"* || "$depends" == *"| $package"* ]] ||
    fail "Depends lacks $package: $depends"
done
# Every dependency is a package that running needs: the run set of scripts/install-deps
# or the C and C++ run-time libraries those come with.
mapfile -t run_set < <("$SOURCE_DIR/scripts/install-deps" --run --list)
allowed=" ${run_set[*]} libc6 libgcc-s1 libstdc++6 libtinfo6 "
for package in $(echo "$depends" | tr ',|' '\n\n' | sed 's/(.*)//; s/ //g'); do
  [[ $allowed == *" $package "* ]] || fail "Depends names $package, which running does not need"
done
for tool in gcc g++ clang cmake ninja build-essential googletest libgtest xvfb xdotool tmux lintian \
    espeak-ng flite festival sox; do
  [[ ", $depends," != *", $tool"[\ ,]* ]] || fail "Depends names $tool: $depends"
done
[ "$(field Recommends)" = "espeak-ng, sox" ] || fail "Recommends is '$(field Recommends)'"
[ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)'"

# Files: the program and the simulator, the pack, the manual pages, the example, the unit.
dpkg-deb -c "$DEB" | awk '{ print $6 }' > "$WORK/contents"
for file in ./usr/bin/quorvel ./usr/bin/ftx-sim ./usr/share/quorvel/wave/ftx.wav \
    ./usr/share/quorvel/wave/help.wav ./usr/share/man/man1/quorvel.1.gz ./usr/share/man/man1/ftx-sim.1.gz \
    ./usr/share/quorvel/quorvel.cfg.example ./usr/lib/systemd/system/quorvel@.service \
    ./usr/share/doc/quorvel/copyright; do
  grep -qxF "$file" "$WORK/contents" || fail "the package lacks $file"
done

lintian --fail-on error "$DEB" > "$WORK/lintian.log" 2>&1 || fail "lintian: $(cat "$WORK/lintian.log")"

# Unpacked into a temporary root, it runs as the installed tree does.
ROOT="$WORK/root"
dpkg-deb -x "$DEB" "$ROOT"
check_tree "$ROOT/usr" "$version" ".gz"

# The service: disabled until enabled (nothing links it into a target), runs the packaged
# program on the first console, and systemd-analyze accepts it. The root gets the
# system's own units for the targets the service names.
unit="$ROOT/usr/lib/systemd/system/quorvel@.service"
grep -qx "ExecStart=/usr/bin/quorvel --wait-for-radio --quiet-screen" "$unit" || fail "the service does not run /usr/bin/quorvel"
grep -qx "TTYPath=/dev/tty1" "$unit" && grep -qx "StandardInput=tty" "$unit" && grep -qx "User=%i" "$unit" ||
  fail "the service does not run on the first console for the user named"
! grep -q "\.wants/" "$WORK/contents" || fail "the package enables a service"
cp -rn /usr/lib/systemd/system/. "$ROOT/usr/lib/systemd/system/"
systemd-analyze verify --man=no --root="$ROOT" quorvel@pi.service > "$WORK/verify.log" 2>&1 ||
  fail "systemd-analyze verify: $(cat "$WORK/verify.log")"
[ ! -s "$WORK/verify.log" ] || fail "systemd-analyze verify: $(cat "$WORK/verify.log")"

start_own_display
run_from_home "$ROOT/usr"
check_early_ends "$ROOT/usr"
echo "PASS package"
