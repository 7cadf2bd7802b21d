#!/usr/bin/env bash
# Resident memory of a window battle: the game driven by a script (Play, then a spin every
# second and a booster card taken when offered) beside the bare SDL2 probe (bare_window_probe:
# the game's window and renderer, clearing at 60 Hz), both under one Xvfb at 540x960, in
# interleaved runs. Per run: the peak (VmHWM at the end) and the steady figure (the median of
# VmRSS sampled every half second over the second half of the run, well into the battle);
# prints the medians and their ratios. Then what holds the difference: the game's mappings
# against the probe's (/proc/PID/smaps, summed by kind) and the live heap by owner, from one
# more run of each with the heap counter preloaded (heap_owners, read by heap_owners.py; it
# slows the run, so its figures are not the ones above).
#   window_memory.sh GAME PROBE HEAP_COUNTER [SECONDS] [RUNS]
set -euo pipefail
game="$1"
probe="$2"
counter="$3"
seconds="${4:-20}"
runs="${5:-3}"
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
. "$here/xvfb_window.sh"
start_xvfb window_memory

{
    printf 'wait-until SCENE 1\nwait 0.5\ntap 270 780\nwait-until SCENE 2\n'
    for i in $(seq 1 "$seconds"); do
        printf 'wait 0.5\ntap 270 480\nwait 0.5\nkey space\n'
    done
} >"$work/battle.script"

kb() { awk -v k="$2" '$1 == k ":" {print $2}' "/proc/$1/status" 2>/dev/null || true; }

# measure LOG COMMAND...: runs it for `seconds`, prints "PEAK_KB STEADY_KB"; with SMAPS=FILE
# set, copies the process's smaps there at three quarters of the run.
measure() {
    local log="$1"
    shift
    "$@" >"$log" 2>&1 &
    local pid=$!
    local samples=() peak="" n=$((seconds * 2 - 2)) i v
    for ((i = 1; i <= n; ++i)); do
        sleep 0.5
        v=$(kb "$pid" VmRSS)
        [ -n "$v" ] || break
        ((i * 2 > n)) && samples+=("$v")
        peak=$(kb "$pid" VmHWM)
        if [ -n "${SMAPS:-}" ] && ((i == n * 3 / 4)); then cp "/proc/$pid/smaps" "$SMAPS" 2>/dev/null || true; fi
    done
    kill -TERM "$pid" 2>/dev/null || true
    wait "$pid" || true
    echo "${peak:-0} $(median "${samples[@]:-0}")"
}
mb() { awk -v k="$1" 'BEGIN {printf "%.1f", k / 1024}'; }
ratio() { awk -v g="$1" -v p="$2" 'BEGIN {printf "%.2f", (p > 0 ? g / p : 0)}'; }

game_cmd=("$game" --window 540x960 --seconds "$((seconds + 2))" --script "$work/battle.script")
gp=() gs=() pp=() ps=() rp=() rs=()
for run in $(seq 1 "$runs"); do
    read -r a b < <(measure "$work/probe.log" "$probe" "$((seconds + 2))")
    rm -rf "$work/data"
    read -r c d < <(measure "$work/game.log" "${game_cmd[@]}" --data-dir "$work/data")

    echo "run $run: probe peak $(mb "$a") MB, steady $(mb "$b") MB   game peak $(mb "$c") MB, steady $(mb "$d") MB"
    pp+=("$a") ps+=("$b") gp+=("$c") gs+=("$d")
    rp+=("$(ratio "$c" "$a")") rs+=("$(ratio "$d" "$b")")
done
echo "median of $runs interleaved runs: peak game $(mb "$(median "${gp[@]}")") MB, probe $(mb "$(median "${pp[@]}")") MB," \
    "ratio $(median "${rp[@]}")x; steady game $(mb "$(median "${gs[@]}")") MB, probe $(mb "$(median "${ps[@]}")") MB," \
    "ratio $(median "${rs[@]}")x"

# What the game's resident memory is made of, beside the probe's (one more run of each).
SMAPS="$work/probe.smaps" measure "$work/probe.log" "$probe" "$((seconds + 2))" >/dev/null
rm -rf "$work/data"
SMAPS="$work/game.smaps" measure "$work/game.log" "${game_cmd[@]}" --data-dir "$work/data" >/dev/null
echo
echo "resident by mapping at $((seconds * 3 / 4)) s (MB): game, probe, difference"
python3 - "$work/game.smaps" "$work/probe.smaps" <<'EOF'
import collections, re, sys
KINDS = [("heap and anonymous (malloc, thread stacks, driver buffers)", r"^(\[heap\]|\[anon\]|\[stack.*)$"),
         ("GL driver code (LLVM, llvmpipe, GL)", r"(libLLVM|swrast_dri|libGL|libglapi|mesa_shader)"),
         ("X shared memory (the window's image)", r"SYSV"),
         ("the game's program", r"/spellreel$"),
         ("fonts and text (FreeType, HarfBuzz, SDL_ttf)", r"(libfreetype|libharfbuzz|SDL2_ttf|\.ttf$)"),
         ("sound libraries", r"(SDL2_mixer|libasound|libpulse|libfluidsynth|libvorbis|libFLAC|libmpg|libopus|libmodplug|libinstpatch|libsndfile)"),
         ("other libraries", r"\.so")]
def load(path):
    out = collections.Counter()
    name = None
    with open(path) as f:
        for line in f:
            m = re.match(r"^[0-9a-f]+-[0-9a-f]+ \S+ \S+ \S+ \S+\s*(.*)$", line)
            if m:
                name = m.group(1) or "[anon]"
                continue
            if line.startswith("Rss:"):
                kind = next((k for k, rx in KINDS if re.search(rx, name)), "other mappings")
                out[kind] += int(line.split()[1])
    return out
try:
    g, p = load(sys.argv[1]), load(sys.argv[2])
except OSError as e:
    sys.exit(f"no smaps: {e}")
for k in [k for k, _ in KINDS] + ["other mappings"]:
    if g[k] or p[k]:
        print(f"  {g[k] / 1024:6.1f} {p[k] / 1024:6.1f} {(g[k] - p[k]) / 1024:+6.1f}  {k}")
print(f"  {sum(g.values()) / 1024:6.1f} {sum(p.values()) / 1024:6.1f} {(sum(g.values()) - sum(p.values())) / 1024:+6.1f}  in all")
EOF

at=$((seconds * 3 / 4))
HEAP_OWNERS_OUT="$work/probe.heap" HEAP_OWNERS_AT="$at" LD_PRELOAD="$counter" \
    measure "$work/probe.log" "$probe" "$((seconds + 2))" >/dev/null
rm -rf "$work/data"
HEAP_OWNERS_OUT="$work/game.heap" HEAP_OWNERS_AT="$at" LD_PRELOAD="$counter" \
    measure "$work/game.log" "${game_cmd[@]}" --data-dir "$work/data" >/dev/null
echo
echo "probe's $(python3 "$here/heap_owners.py" "$work/probe.heap" | head -n 1)"
echo "game's $(python3 "$here/heap_owners.py" "$work/game.heap")"
