#!/usr/bin/env bash
# End to end: the real game window under Xvfb, a mouse click through xdotool on the menu's
# Play button, and a screenshot of the battle scene it opens.
#   window_click_test.sh PATH_TO_SPELLREEL
#
# Every wait is for something the game reports (a state dump it writes once the menu is up, the
# line it logs when the battle loads, its exit), so a loaded machine makes the test slower, not
# flaky. The limits only end a run that is stuck.
set -euo pipefail
game="$1"
limit="${SPELLREEL_E2E_LIMIT:-120}" # seconds of real time for any one step
click_wait=30                       # for the battle to start loading after a click
# The X and GL client libraries keep allocations that the leak checker of sanitizer builds
# reports at exit; our own leaks are checked by the unit tests.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
work="$(mktemp -d)"
xvfb_pid=""
game_pid=""
# The servers go before the test ends, so none is still shutting down when the next one starts.
cleanup() {
    set +e
    for pid in "$game_pid" "$xvfb_pid"; do
        [ -n "$pid" ] || continue
        kill "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
    done
    rm -rf "$work"
}
trap cleanup EXIT

for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null || { echo "e2e: $tool is not installed (scripts/install-deps --e2e)"; exit 1; }
done

fail() {
    echo "e2e: $1"
    if [ -s "$work/xvfb.log" ]; then
        echo "--- Xvfb log"
        cat "$work/xvfb.log"
    fi
    if [ -s "$work/game.log" ]; then
        echo "--- game log"
        cat "$work/game.log"
    fi
    exit 1
}

game_running() {
    [ -n "$game_pid" ] && kill -0 "$game_pid" 2>/dev/null
}

# wait_for SECONDS WHAT COMMAND...: true once COMMAND succeeds; false when SECONDS have passed
# or Xvfb or the game (once started) has exited. The short pause only keeps the loop from
# spinning.
wait_for() {
    local seconds="$1" what="$2"
    shift 2
    local deadline=$((SECONDS + seconds))
    until "$@"; do
        if ! kill -0 "$xvfb_pid" 2>/dev/null; then
            echo "e2e: Xvfb exited while waiting for $what"
            return 1
        fi
        if [ -n "$game_pid" ] && ! game_running; then
            echo "e2e: the game exited while waiting for $what"
            return 1
        fi
        if [ "$SECONDS" -ge "$deadline" ]; then
            echo "e2e: gave up after $seconds s waiting for $what"
            return 1
        fi
        sleep 0.05
    done
}

# Xvfb picks a free display itself and reports it (no race with another X server starting).
Xvfb -displayfd 3 -screen 0 1080x1920x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
# Xvfb writes the number and a newline once it listens; a client proves it answers.
display_known() { [ "$(wc -l <"$work/display" 2>/dev/null)" = 1 ]; }
wait_for "$limit" "Xvfb to start" display_known || fail "Xvfb did not start"
export DISPLAY=":$(tr -dc '0-9' <"$work/display")"
display_answers() { xdotool getmouselocation >/dev/null 2>"$work/xdotool.err"; }
wait_for "$limit" "Xvfb on $DISPLAY to answer" display_answers ||
    fail "Xvfb on $DISPLAY does not answer: $(cat "$work/xdotool.err")"

cat >"$work/script.txt" <<SCRIPT
wait-until SCENE 1 $limit
wait-until OBJECT Canvas/BattlePage/PlayButton $limit
dump $work/menu.json
wait-until SCENE 2 $limit
expect Canvas/SceneName Text.text Meadow · 1
wait-until OBJECT ChoiceScreen/Panel/Cards/Card1 $limit
dump $work/choice.json
wait-until OBJECT Canvas/SlotGame/ReelContainer0/Reel0 $limit
wait 1
screenshot $work/battle.png
quit
SCRIPT

SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy \
    "$game" --window 540x960 --data-dir "$work/data" --script "$work/script.txt" --log-level debug \
    >"$work/game.log" 2>&1 &
game_pid=$!

# The dump is written once the menu and its Play button exist. It is whole once its last line
# closes the top-level object (every inner line is indented).
menu_ready() {
    [ "$(tail -n 1 "$work/menu.json" 2>/dev/null)" = "}" ] && grep -q '"activeScene": 1,' "$work/menu.json"
}
wait_for "$limit" "the main menu" menu_ready || fail "the main menu did not come up"

# SDL may replace its first window with one for the renderer, so the window is looked up
# again before every click; a stale id would make xdotool fail with BadWindow.
game_window() {
    xdotool search --onlyvisible --pid "$game_pid" --name Spellreel | tail -n 1
}
battle_loading() { grep -q 'scene 2 (Battle) loading' "$work/game.log"; }

# Play sits 600 reference pixels below the centre of the 540x960 window (window coordinates,
# origin top left). Once the menu is up one click is enough; another is sent only if the
# battle has not started loading long after it (in the battle that spot is the middle booster
# card, whose press only picks the first reel).
window=""
have_window() { window="$(game_window)" && [ -n "$window" ]; }
clicks=0
for attempt in 1 2 3; do
    wait_for "$limit" "the game window" have_window || fail "the game window did not appear"
    clicks=$((clicks + 1))
    if ! xdotool mousemove --window "$window" 270 780 click 1; then
        echo "e2e: click $attempt on window $window failed"
        continue
    fi
    if wait_for "$click_wait" "the battle to load after click $attempt" battle_loading; then break; fi
    game_running || break
done

# The battle opens with the choice of its first reel: the middle card sits at the centre of
# the window. Its click makes the reel appear, which ends the script.
choice_ready() {
    [ "$(tail -n 1 "$work/choice.json" 2>/dev/null)" = "}" ] && grep -q '"activeScene": 2,' "$work/choice.json"
}
# The cards take presses from the frame they appear in; a click is sent again only if the
# game is still running long after it.
game_gone() { ! game_running; }
if game_running && wait_for "$limit" "the first booster choice" choice_ready; then
    for attempt in 1 2 3; do
        have_window && xdotool mousemove --window "$window" 270 480 click 1 || echo "e2e: card click $attempt failed"
        if wait_for "$click_wait" "the first reel after card click $attempt" game_gone; then break; fi
    done
fi

status=0
wait "$game_pid" || status=$?
game_pid=""
[ "$status" -eq 0 ] || fail "the game exited with $status"
battle_loading || fail "the battle never loaded ($clicks clicks)"
choice_ready || fail "the battle did not open with the booster choice"
size=$(stat -c %s "$work/battle.png" 2>/dev/null || echo 0)
[ "$size" -ge 1000 ] || fail "no screenshot of the battle scene ($size bytes)"
echo "e2e: clicked Play ($clicks click(s)) and a booster card in a real window and saved a $size-byte screenshot of the battle with its first reel"
