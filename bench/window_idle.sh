#!/usr/bin/env bash
# CPU of a window standing still: the game on its main menu beside the bare SDL2 probe
# (bare_window_probe) presenting at 60 Hz, both under one Xvfb, in interleaved runs.
# Each run is measured from a few seconds after start (the start-up is not idle) over
# SECONDS; prints CPU % of one core and frames per second for each, and the median ratio.
#   window_idle.sh GAME PROBE [SECONDS] [RUNS]
set -euo pipefail
game="$1"
probe="$2"
seconds="${3:-10}"
runs="${4:-3}"
settle=3
work="$(mktemp -d)"
. "$(dirname "$0")/xvfb_window.sh"
start_xvfb window_idle

game_cpu=()
probe_cpu=()
for run in $(seq 1 "$runs"); do
    p=$(cpu_of "$work/probe.log" "$probe" $((settle + seconds + 5)))
    g=$(cpu_of "$work/game.log" "$game" --window 540x960 --data-dir "$work/data" --seconds $((settle + seconds + 5)))
    pf=$(grep -o '[0-9.]* fps' "$work/probe.log" | head -n 1 || true)
    gf=$(grep -o 'window: .*' "$work/game.log" | awk '{printf "%.2f fps (%s painted, %s unchanged)", $2 / $5, $7, $9}' || true)
    echo "run $run: probe ${p}% ${pf}   game ${g}% ${gf}"
    game_cpu+=("$g")
    probe_cpu+=("$p")
done
g=$(median "${game_cpu[@]}")
p=$(median "${probe_cpu[@]}")
echo "median: game ${g}% of a core, probe ${p}%, ratio $(awk -v g="$g" -v p="$p" 'BEGIN {printf "%.2f", (p > 0 ? g / p : 0)}')x"
