# The package sets of scripts/install-deps: --run holds what the built program loads and
# nothing for building or testing, --build adds building and the voice pack but no test
# tool, the default set holds every tool the tests and checks call, and scripts/demo asks
# for --build only (plus the speech engine chosen).
source "$(dirname "$0")/common.bash"

DEPS="$SOURCE_DIR/scripts/install-deps"
mapfile -t run < <("$DEPS" --run --list)
mapfile -t build < <("$DEPS" --build --list)
mapfile -t all < <("$DEPS" --list)
has() { local set=" $1 "; [[ $set == *" $2 "* ]]; }

for p in "${run[@]}"; do has "${build[*]}" "$p" || fail "--build lacks $p of --run"; done
for p in "${build[@]}"; do has "${all[*]}" "$p" || fail "the default set lacks $p of --build"; done

tools_for_tests=(libgtest-dev libgmock-dev libbenchmark-dev xvfb xdotool x11-utils tmux lintian clang
  flite festival libhamlib-utils man-db)
for p in build-essential cmake ninja-build espeak-ng sox "${tools_for_tests[@]}"; do
  ! has "${run[*]}" "$p" || fail "--run installs $p, which running does not need"
done
for p in "${run[@]}"; do [[ $p != *-dev ]] || fail "--run installs the development package $p"; done
for p in "${tools_for_tests[@]}"; do ! has "${build[*]}" "$p" || fail "--build installs the test tool $p"; done
for p in build-essential cmake ninja-build pkg-config espeak-ng sox libsdl2-dev libsdl2-ttf-dev libncurses-dev; do
  has "${build[*]}" "$p" || fail "--build lacks $p, which building needs"
done

# The package of a file, by its real path (the distribution merged /bin into /usr/bin).
package_of() {
  local path found
  path=$(readlink -f "$1")
  found=$(dpkg -S "$path" 2>/dev/null || dpkg -S "${path#/usr}" 2>/dev/null || true)
  found=${found%%:*}
  echo "${found:-none}"
}

# Every library the built programs load directly comes with --run: from one of its
# packages, one they depend on (a build linked without --as-needed names SDL2_ttf's
# freetype too), or the C and C++ run-time libraries every program has.
run_brought=" ${run[*]} libc6 libgcc-s1 libstdc++6 libtinfo6 $(dpkg-query -W -f='${Depends}\n' "${run[@]}" 2>/dev/null |
  tr ',|' '\n\n' | sed 's/(.*)//; s/:any//' | tr -s ' \n' ' ') "
for binary in quorvel ftx-sim; do
  for soname in $(readelf -d "$BUILD_DIR/$binary" | sed -n 's/.*Shared library: \[\(.*\)\]/\1/p'); do
    # awk reads to the end: leaving early would end ldconfig with SIGPIPE, which pipefail
    # would take for a failure.
    path=$(ldconfig -p | awk -v s="$soname" '$1 == s && !found { print $NF; found = 1 }')
    [ -n "$path" ] || fail "$binary loads $soname, which is not installed"
    package=$(package_of "$path")
    has "$run_brought" "$package" ||
      fail "$binary loads $soname of $package, which --run does not install"
  done
done

# Every tool the tests, scripts/test and the checks call comes with the default set: from
# one of its packages or from a package one of them depends on (clang on clang-14).
brought=" ${all[*]} $(dpkg-query -W -f='${Depends} ${Pre-Depends}\n' "${all[@]}" 2>/dev/null |
  tr ',|' '\n\n' | sed 's/(.*)//; s/:any//' | tr -s ' \n' ' ') "
for tool in Xvfb xdotool xdpyinfo tmux socat rigctl lintian man systemd-analyze sox espeak-ng \
    flite festival clang cmake ninja git; do
  path=$(command -v "$tool") || fail "$tool is not installed"
  package=$(package_of "$path")
  has "$brought" "$package" || fail "$tool comes with $package, which install-deps does not install"
done

# scripts/demo, run in a copy whose install-deps only notes what it was asked for and whose
# voice pack maker stops the demo right after.
FAKE="$WORK/fake"
mkdir -p "$FAKE/scripts" "$FAKE/voice"
cp "$SOURCE_DIR/scripts/demo" "$FAKE/scripts/demo"
printf '#!/bin/sh\necho "$*" >> "%s/asked"\n' "$WORK" > "$FAKE/scripts/install-deps"
printf '#!/bin/sh\nexit 1\n' > "$FAKE/voice/make-voice-pack"
chmod +x "$FAKE/scripts/install-deps" "$FAKE/voice/make-voice-pack"
for engine in "" flite festival; do
  args=()
  [ -z "$engine" ] || args=(--engine "$engine")
  bash "$FAKE/scripts/demo" "${args[@]}" > /dev/null 2>&1 || true
done
expected=$'--build\n--build flite\n--build festival festvox-us-slt-hts'
[ "$(cat "$WORK/asked")" = "$expected" ] || fail "scripts/demo asked install-deps for:
$(cat "$WORK/asked")
expected:
$expected"
echo "PASS install_deps"
