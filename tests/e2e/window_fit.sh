# End to end: the main window shows its fixed texts whole. The banner (280, 10) and the two
# key help rows (140, 380 and 140, 405) are drawn in the window's own small font: they have
# ink, none of it touches the right edge of the 950-pixel window, and the first help row
# stays clear of the second row's box. Its glyphs would reach that box only through the
# pixel rows just above y = 405, so those rows must hold no ink at all. Checked on the
# window as it is after start-up and again after the status line (y = 250) has been drawn
# with fields switched on. The window is read back from the X server (window_ink.py); with
# E2E_SHOT_DIR set, the screenshots are left there to look at.
# Run as: bash window_fit.sh BUILD_DIR SOURCE_DIR
source "$(dirname "$0")/common.bash"

INK="python3 $SOURCE_DIR/tests/e2e/window_ink.py"
BANNER="280,10,670,20"
HELP1="140,380,810,20"
HELP2="140,405,810,20"
ABOVE_HELP2="0,398,950,7"
RIGHT_EDGE="942,0,8,500"
STATUS="0,250,950,35"

keep_shot() { if [ -n "${E2E_SHOT_DIR:-}" ]; then mkdir -p "$E2E_SHOT_DIR"; cp "$1" "$E2E_SHOT_DIR/"; fi; }

# check_window NAME: reads the window and checks the fixed texts; leaves the status row's
# ink in STATUS_INK.
check_window() {
  local name=$1 counts
  counts=$($INK "$WINDOW_ID" "$WORK/$name.png" $BANNER $HELP1 $HELP2 $ABOVE_HELP2 $RIGHT_EDGE $STATUS) \
    || fail "could not read the window ($name)"
  keep_shot "$WORK/$name.png"
  read -r banner help1 help2 above edge STATUS_INK <<< "$(echo $counts)"
  echo "$name: banner $banner, help rows $help1 and $help2, above the second row $above," \
    "right edge $edge, status row $STATUS_INK pixels of ink"
  [ "$banner" -gt 500 ] || fail "$name: no banner drawn at (280, 10)"
  [ "$help1" -gt 500 ] || fail "$name: no first help row drawn at (140, 380)"
  [ "$help2" -gt 500 ] || fail "$name: no second help row drawn at (140, 405)"
  [ "$above" -eq 0 ] || fail "$name: the first help row reaches into the second one's box ($above pixels)"
  [ "$edge" -eq 0 ] || fail "$name: text runs into the right edge of the window ($edge pixels)"
}

start_connected
settle
check_window start

# Preamp, noise reduction and notch on: their words are drawn on the status row.
keys F1
keys F4
keys F5
settle
sleep 1
check_window status
[ "$STATUS_INK" -gt 300 ] || fail "no status words drawn at y = 250 after preamp, noise reduction and notch"

keys q
wait_exit "$QUORVEL_PID" 10 || fail "quorvel ended with an error code"
echo "PASS window_fit"
