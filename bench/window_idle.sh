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
xvfb_pid=""
cleanup() {
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    [ -n "${KEEP_LOGS:-}" ] && cp "$work"/*.log "$KEEP_LOGS"/ 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1080x1920x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
display=""
for _ in $(seq 1 200); do
    number="$(tr -dc '0-9' <"$work/display" 2>/dev/null || true)"
    if [ -n "$number" ]; then display=":$number"; break; fi
    sleep 0.05
done
[ -n "$display" ] || { echo "window_idle: Xvfb did not start"; exit 1; }
export DISPLAY="$display" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy
hz="$(getconf CLK_TCK)"

# Runs a command, and prints the CPU % of one core it used from `settle` seconds after its
# start over `seconds`.
cpu_of() {
    local log="$1"
    shift
    "$@" >"$log" 2>&1 &
    local pid=$!
    sleep "$settle"
    local a b
    a=$(awk '{print $14 + $15}' "/proc/$pid/stat")
    sleep "$seconds"
    b=$(awk '{print $14 + $15}' "/proc/$pid/stat")
    kill -TERM "$pid" 2>/dev/null || true
    wait "$pid" || true
    echo "$a $b" | awk -v hz="$hz" -v s="$seconds" '{printf "%.1f", ($2 - $1) / hz / s * 100}'
}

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
median() { printf '%s\n' "$@" | sort -g | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2}'; }
g=$(median "${game_cpu[@]}")
p=$(median "${probe_cpu[@]}")
echo "median: game ${g}% of a core, probe ${p}%, ratio $(awk -v g="$g" -v p="$p" 'BEGIN {printf "%.2f", (p > 0 ? g / p : 0)}')x"
