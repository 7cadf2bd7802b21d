#!/usr/bin/env bash
# Start to exit of a headless game run, and its peak memory, against the bare SDL2 floor
# (bare_sdl_startup) doing the same platform work: both timed as whole processes, interleaved
# A B A B ..., on all cores and pinned to two (taskset -c 0,1). Prints medians and the median
# of the pairwise ratios, for `--frames 1` and for `--no-render --frames 1`.
#
#   bench/startup/startup.sh [BUILD_DIR] [RUNS]      (defaults: build-rel, 21)
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="${1:-$root/build-rel}"
runs="${2:-21}"
game="${SPELLREEL_GAME:-$build/app/spellreel}" # another build of the game, to compare
floor="$build/bench/bare_sdl_startup"
for b in "$game" "$floor"; do
    [ -x "$b" ] || { echo "startup.sh: $b is missing (build with -DSPELLREEL_BENCH=ON)" >&2; exit 2; }
done
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT

run_once() {
    local t0 t1 mem
    t0=$(date +%s%N)
    /usr/bin/time -o "$data/mem" -f '%M' "$@" >/dev/null 2>&1 || true
    t1=$(date +%s%N)
    mem=$(tail -1 "$data/mem")
    echo "$(( (t1 - t0) / 1000 )) $mem"
}

median() { sort -g | awk '{a[NR]=$1} END {print (NR%2 ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2)}'; }

compare() {
    local label="$1" pin="$2"; shift 2
    local -a game_cmd floor_cmd prefix=()
    [ -n "$pin" ] && prefix=(taskset -c "$pin")
    if [ "$1" = "--no-render" ]; then
        game_cmd=("$game" --headless --no-render --frames 1 --data-dir "$data")
        floor_cmd=("$floor" --no-render --frames 1)
    else
        game_cmd=("$game" --headless --frames 1 --data-dir "$data")
        floor_cmd=("$floor" --frames 1)
    fi
    # Warm-up: page cache, first-run data folder.
    "${prefix[@]}" "${game_cmd[@]}" >/dev/null 2>&1 || true
    "${prefix[@]}" "${floor_cmd[@]}" >/dev/null 2>&1 || true
    local gt=() gm=() ft=() fm=() rt=() rm=()
    for ((i = 0; i < runs; ++i)); do
        read -r a am < <(run_once "${prefix[@]}" "${game_cmd[@]}")
        read -r b bm < <(run_once "${prefix[@]}" "${floor_cmd[@]}")
        gt+=("$a"); gm+=("$am"); ft+=("$b"); fm+=("$bm")
        rt+=("$(awk -v a="$a" -v b="$b" 'BEGIN {print a / b}')")
        rm+=("$(awk -v a="$am" -v b="$bm" 'BEGIN {print a / b}')")
    done
    local mgt mft mgm mfm mrt mrm
    mgt=$(printf '%s\n' "${gt[@]}" | median); mft=$(printf '%s\n' "${ft[@]}" | median)
    mgm=$(printf '%s\n' "${gm[@]}" | median); mfm=$(printf '%s\n' "${fm[@]}" | median)
    mrt=$(printf '%s\n' "${rt[@]}" | median); mrm=$(printf '%s\n' "${rm[@]}" | median)
    printf '%-34s time %7.1f ms vs floor %6.1f ms  %5.2fx | peak %6.1f MB vs %5.1f MB  %5.2fx\n' \
        "$label" "$(awk -v v="$mgt" 'BEGIN{print v/1000}')" "$(awk -v v="$mft" 'BEGIN{print v/1000}')" "$mrt" \
        "$(awk -v v="$mgm" 'BEGIN{print v/1024}')" "$(awk -v v="$mfm" 'BEGIN{print v/1024}')" "$mrm"
}

# Libraries loaded at start (the dynamic loader's own count): what a run pays before main.
libs() { LD_DEBUG=libs "$@" 2>&1 >/dev/null | grep 'calling init:' | awk '{print $NF}' | xargs -n1 basename; }
game_libs="$(libs "$game" --headless --frames 1 --data-dir "$data")"
floor_libs="$(libs "$floor" --frames 1)"
echo "libraries loaded at start: game $(wc -l <<<"$game_libs"), floor $(wc -l <<<"$floor_libs")"
for lazy in libcurl libSDL2_mixer libSDL2_image; do
    if grep -q "^$lazy" <<<"$game_libs"; then echo "  $lazy is loaded at start: it should come with first use" >&2; fi
done

echo "start to exit, median of $runs interleaved runs (ratio: median of pairwise game/floor)"
compare "--headless --frames 1, all cores" "" render
compare "--headless --frames 1, cpus 0,1" "0,1" render
compare "--no-render --frames 1, all cores" "" --no-render
compare "--no-render --frames 1, cpus 0,1" "0,1" --no-render
