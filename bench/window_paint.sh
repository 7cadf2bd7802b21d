#!/usr/bin/env bash
# CPU of a busy window: the game's main menu and a battle (driven by a script: Play, then a
# spin every second and a booster card taken when offered) beside the bare SDL2 sprites probe
# (sprites_probe: a static backdrop texture and moving sprites at 60 Hz), all under one Xvfb
# at 540x960, in interleaved runs. Each run is measured from a few seconds after start (past
# the start-up and the battle's loading) over SECONDS; prints CPU % of one core, frames per
# second and the pixels painted per frame against the screen's for each, and the medians and
# their ratios. With SPELLREEL_PAINT_EVERYTHING=1 in the environment the game paints every
# frame whole, as it did before it kept its picture.
#   window_paint.sh GAME PROBE [SECONDS] [RUNS]
set -euo pipefail
game="$1"
probe="$2"
seconds="${3:-10}"
runs="${4:-3}"
settle=4
work="$(mktemp -d)"
. "$(dirname "$0")/xvfb_window.sh"
start_xvfb window_paint
length=$((settle + seconds + 5))

{
    printf 'wait-until SCENE 1\nwait 0.5\ntap 270 780\nwait-until SCENE 2\n'
    for i in $(seq 1 "$length"); do
        printf 'wait 0.5\ntap 270 480\nwait 0.5\nkey space\n'
    done
} >"$work/battle.script"

# What the game's window line says: frames per second, and pixels per painted frame.
game_line() {
    grep -o 'window: .*' "$1" | awk '{printf "%.1f fps, %s of %s painted, %s screens a painted frame", $2 / $5, $7, $2, $(NF - 4)}' || true
}

probe_cpu=()
menu_cpu=()
battle_cpu=()
game=("$game" --window 540x960 --seconds "$length")
for run in $(seq 1 "$runs"); do
    p=$(cpu_of "$work/probe.log" "$probe" "$length")
    m=$(cpu_of "$work/menu.log" "${game[@]}" --data-dir "$work/menu-data")
    rm -rf "$work/battle-data"
    b=$(cpu_of "$work/battle.log" "${game[@]}" --data-dir "$work/battle-data" --script "$work/battle.script")
    echo "run $run: probe ${p}% $(grep -o '[0-9.]* fps' "$work/probe.log" | head -n 1 || true)"
    echo "       menu ${m}% $(game_line "$work/menu.log")"
    echo "       battle ${b}% $(game_line "$work/battle.log")"
    probe_cpu+=("$p")
    menu_cpu+=("$m")
    battle_cpu+=("$b")
done
p=$(median "${probe_cpu[@]}")
m=$(median "${menu_cpu[@]}")
b=$(median "${battle_cpu[@]}")
ratio() { awk -v g="$1" -v p="$2" 'BEGIN {printf "%.2f", (p > 0 ? g / p : 0)}'; }
echo "median CPU % of a core: probe ${p}%, menu ${m}% ($(ratio "$m" "$p")x the probe), battle ${b}% ($(ratio "$b" "$p")x the probe)"
