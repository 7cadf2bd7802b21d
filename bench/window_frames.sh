#!/usr/bin/env bash
# Frame times of a window with battles, under one Xvfb at 540x960, from the game's frame
# report (--frame-report). Short runs, interleaved with the bare SDL2 sprites probe
# (sprites_probe: a static backdrop texture copied over the whole window and moving sprites,
# so each of its frames is a whole paint), are driven by a script: the Play button tapped on
# the menu, then a spin every second and a booster card taken when offered. Each gives the
# frame that loads the battle and first paints it (from the start of the frame in which the
# Play button acts, a tenth of a second after the tap as every button does, to its present),
# the battle's worst frame after its first (the first booster cards' show is one of them) and
# its median frame; the medians of the runs are printed beside the probe's median frame and
# the ratios. Then one long run of LONG seconds that plays battles by itself (--autoplay), with
# the probe running beside it as the reference: the frames over 20 ms after the first menu
# frame, those over by their own work told from those where only the pacing's sleep woke late,
# the first of them listed with their scene and phases, and the probe's frames over 20 ms apart. Prints the
# window battle's resident memory (peak) too. SPELLREEL_BENCH_QUICK=1: 2 short runs and a long
# one of 20 seconds.
#   window_frames.sh GAME PROBE [LONG] [RUNS]   (defaults: 300 seconds, 5 runs)
set -euo pipefail
game="$1"
probe="$2"
quick="${SPELLREEL_BENCH_QUICK:-}"
long="${3:-$([ -n "$quick" ] && echo 20 || echo 300)}"
runs="${4:-$([ -n "$quick" ] && echo 2 || echo 5)}"
short=14
work="$(mktemp -d)"
. "$(dirname "$0")/xvfb_window.sh"
start_xvfb window_frames

{
    printf 'wait-until SCENE 1\nwait 1\ntap 270 780\nwait-until SCENE 2\n'
    for _ in $(seq 1 $((short * 2))); do
        printf 'wait 0.5\ntap 270 480\nwait 0.5\nkey space\n'
    done
} >"$work/battle.script"

# Figures of a frame report (the game's log): the battle's load frame, the battle's own line.
load_ms() { grep -m1 -o '^    Battle: [0-9.]* ms (frame' "$1" | awk '{print $2}'; }
scene_line() { grep -m1 "^    $2: [0-9]* frames, median" "$1" || true; }
median_of() { awk '{print $5}' <<<"$1"; }
worst_of() { awk '{print $8}' <<<"$1"; }
peak_mb() { grep -m1 VmHWM "/proc/$1/status" 2>/dev/null | awk '{printf "%.1f", $2 / 1024}'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", (b > 0 ? a / b : 0)}'; }

probe_ms=()
first_ms=()
worst_ms=()
steady_ms=()
for run in $(seq 1 "$runs"); do
    "$probe" 5 >"$work/probe.log" 2>&1 || true
    p=$(grep -m1 -o 'frame work median [0-9.]*' "$work/probe.log" | awk '{print $4}')
    rm -rf "$work/data"
    "$game" --window 540x960 --data-dir "$work/data" --frame-report --script "$work/battle.script" \
        --seconds $((short + 6)) >"$work/game.log" 2>&1 || true
    f=$(load_ms "$work/game.log")
    line=$(scene_line "$work/game.log" Battle)
    [ -n "$p" ] && [ -n "$f" ] && [ -n "$line" ] || {
        echo "window_frames: run $run gave no figures"
        tail -n 30 "$work/game.log" "$work/probe.log"
        exit 1
    }
    echo "run $run: probe frame ${p} ms; Play to the first battle frame ${f} ms, battle worst after it" \
        "$(worst_of "$line") ms, median $(median_of "$line") ms"
    probe_ms+=("$p")
    first_ms+=("$f")
    worst_ms+=("$(worst_of "$line")")
    steady_ms+=("$(median_of "$line")")
done
p=$(median "${probe_ms[@]}")
f=$(median "${first_ms[@]}")
w=$(median "${worst_ms[@]}")
s=$(median "${steady_ms[@]}")
echo "median of $runs runs: Play to the first battle frame ${f} ms ($(ratio "$f" "$p")x the probe's" \
    "${p} ms frame, $(ratio "$f" "$s")x the battle's median ${s} ms); battle worst after it ${w} ms" \
    "($(ratio "$w" "$p")x the probe's frame)"

# The long run, the probe beside it.
rm -rf "$work/data"
"$probe" "$long" >"$work/probe-long.log" 2>&1 &
probe_pid=$!
"$game" --window 540x960 --data-dir "$work/data" --frame-report --autoplay --seconds "$long" \
    >"$work/long.log" 2>&1 &
game_pid=$!
peak=""
while kill -0 "$game_pid" 2>/dev/null; do
    now=$(peak_mb "$game_pid")
    [ -n "$now" ] && peak="$now"
    sleep 1
done
wait "$game_pid" || true
wait "$probe_pid" || true
# The report counts every frame over 20 ms and lists the first 100: those up to the first menu
# frame (the frame that loaded the menu) are taken off its counts.
menu_frame=$(grep -m1 -o '^    MainMenu: [0-9.]* ms (frame [0-9]*' "$work/long.log" | awk '{print $NF}')
slow=$(awk -v after="${menu_frame:-1}" '
    /^  frames over 20.00 ms: / { listing = 1; next }
    listing && /^    [0-9.]+ ms \(frame / {
        f = $4; sub(",", "", f)
        w = $0; sub(/.* wait /, "", w); sub(/ ms.*/, "", w)
        own = ($1 - w > 20) ? "work" : "wait"
        print ((f + 0 <= after + 0) ? "early-" : "") own "\t" $0
        next
    }
    listing { listing = 0 }' "$work/long.log")
all=$(grep -m1 -o '^  frames over 20.00 ms: [0-9]*' "$work/long.log" | awk '{print $NF}')
all_work=$(grep -m1 -o "^  frames over 20.00 ms by their work (the pacing's wait aside): [0-9]*" "$work/long.log" |
    awk '{print $NF}')
early=$(grep -c '^early-' <<<"$slow" || true)
early_work=$(grep -c '^early-work' <<<"$slow" || true)
by_all=$((${all:-0} - early))
by_work=$((${all_work:-0} - early_work))
battles=$(grep -c '^    Battle: [0-9.]* ms (frame' "$work/long.log" || true)
probe_late=$(grep -m1 -o '[0-9]* frames over 20 ms apart' "$work/probe-long.log" | awk '{print $1}')
echo "long run of ${long} s, ${battles} battles loaded: ${by_all} frames over 20 ms after the first menu" \
    "frame, ${by_work} of them by their work, the rest only by the pacing's sleep waking late; the" \
    "probe beside it: ${probe_late:-?} frames over 20 ms apart"
echo "the first of them, as the frame report lists them:"
grep '^work' <<<"$slow" | head -n 15 | cut -f2 | sed 's/^ */  over by work: /' || true
grep '^wait' <<<"$slow" | head -n 5 | cut -f2 | sed 's/^ */  late sleep: /' || true
grep -A20 '^  work per frame by scene' "$work/long.log" | grep '^    [A-Za-z]*: [0-9]* frames' || true
echo "resident memory of the long run (peak): ${peak:-?} MB"
