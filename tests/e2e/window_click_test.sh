#!/usr/bin/env bash
# End to end: the real game window under Xvfb, a mouse click through xdotool on the menu's
# Play button, and a screenshot of the battle scene it opens.
#   window_click_test.sh PATH_TO_SPELLREEL
set -euo pipefail
game="$1"
# The X and GL client libraries keep allocations that the leak checker of sanitizer builds
# reports at exit; our own leaks are checked by the unit tests.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
work="$(mktemp -d)"
xvfb_pid=""
game_pid=""
cleanup() {
    [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null || { echo "e2e: $tool is not installed (scripts/install-deps --e2e)"; exit 1; }
done

# Xvfb picks a free display itself and reports it (no race with another X server starting).
Xvfb -displayfd 3 -screen 0 1080x1920x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
display=""
for _ in $(seq 1 200); do
    number="$(tr -dc '0-9' <"$work/display" 2>/dev/null || true)"
    if [ -n "$number" ]; then display=":$number"; break; fi
    sleep 0.05
done
[ -n "$display" ] || { echo "e2e: Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }

cat >"$work/script.txt" <<SCRIPT
wait-until SCENE 1 20
wait-until SCENE 2 20
expect Canvas/SceneName Text.text Battle
screenshot $work/battle.png
quit
SCRIPT

DISPLAY="$display" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy \
    "$game" --window 540x960 --data-dir "$work/data" --script "$work/script.txt" >"$work/game.log" 2>&1 &
game_pid=$!

# Wait for the (visible) window, then click the Play button in window coordinates (top-left
# origin): it sits 200 reference pixels below the centre of the 540x960 window.
window=""
for _ in $(seq 1 200); do
    window="$(DISPLAY="$display" xdotool search --onlyvisible --pid "$game_pid" --name Spellreel 2>/dev/null | head -n 1 || true)"
    [ -n "$window" ] && break
    sleep 0.05
done
[ -n "$window" ] || { echo "e2e: the game window did not appear"; cat "$work/game.log"; exit 1; }
# Click until the game has gone on (a slow machine may still be booting at the first click);
# in the battle that spot is plain lane, so later clicks change nothing.
for _ in $(seq 1 30); do
    sleep 0.5
    kill -0 "$game_pid" 2>/dev/null || break
    DISPLAY="$display" xdotool mousemove --window "$window" 270 580 click 1 2>/dev/null || true
done

status=0
wait "$game_pid" || status=$?
game_pid=""
if [ "$status" -ne 0 ]; then
    echo "e2e: the game exited with $status"
    cat "$work/game.log"
    exit 1
fi
size=$(stat -c %s "$work/battle.png" 2>/dev/null || echo 0)
if [ "$size" -lt 1000 ]; then
    echo "e2e: no screenshot of the battle scene ($size bytes)"
    cat "$work/game.log"
    exit 1
fi
echo "e2e: clicked Play in a real window and saved a $size-byte screenshot of the battle"
