#!/usr/bin/env bash
# Frames per second of a crowded battle (--battle-crowd: five reels, sixty enemies that do not
# die), the browser build against the desktop build in the same run, both at 540x960 with
# software GL: the desktop game under Xvfb on Mesa's llvmpipe (LIBGL_ALWAYS_SOFTWARE=1), the
# browser build (build-web/, from scripts/web-build) in headless Chromium on SwiftShader
# (bench/web_fps.mjs). Runs interleave; each counts the frames of 8 s of real time once the
# crowd is on the lane. Prints every run's line, the medians and the median of the runs'
# ratios, browser to desktop. Both are paced by the display (60 Hz): a ratio of 1 means the
# browser keeps up.
#   web_fps.sh GAME [RUNS]      SPELLREEL_WEB_DIR: the browser build (default build-web/)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
game="$1"
runs="${2:-3}"
web="${SPELLREEL_WEB_DIR:-$root/build-web}"
[ -f "$web/spellreel.wasm" ] || { echo "web_fps: no browser build in $web (scripts/web-build)"; exit 1; }
work="$(mktemp -d)"
. "$(dirname "$0")/xvfb_window.sh"
server_pid=""
stop_all() {
    [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null || true
    cleanup
}
trap stop_all EXIT
start_xvfb web_fps
export NODE_PATH=/usr/share/nodejs
[ -d "$root/tests/web/node_modules/playwright-core" ] ||
    (cd "$root/tests/web" && npm ci --no-audit --no-fund --silent)

python3 "$root/scripts/web-serve" --port 0 --quiet --dir "$web" >"$work/serve.out" 2>&1 &
server_pid=$!
url=""
for _ in $(seq 1 100); do
    url="$(grep -o 'http://127.0.0.1:[0-9]*/' "$work/serve.out" || true)"
    [ -n "$url" ] && break
    sleep 0.1
done
[ -n "$url" ] || { echo "web_fps: web-serve did not start"; cat "$work/serve.out"; exit 1; }

printf 'wait-until SCENE 1\nwait 0.5\nclick Canvas/BattlePage/PlayButton\nwait-until SCENE 2\nwait 120\n' \
    >"$work/crowd.script"
fps_of() { grep -o 'crowd: [0-9.]* fps' <<<"$1" | awk '{print $2}'; }

desktop=()
browser=()
ratios=()
for run in $(seq 1 "$runs"); do
    rm -rf "$work/data"
    LIBGL_ALWAYS_SOFTWARE=1 "$game" --window 540x960 --data-dir "$work/data" --battle-crowd \
        --script "$work/crowd.script" --seconds 150 >"$work/desktop.log" 2>&1 || true
    d="$(grep -o 'crowd: .*' "$work/desktop.log" || true)"
    node "$root/bench/web_fps.mjs" "$url" >"$work/browser.log" 2>&1 || true
    b="$(grep -o 'crowd: .*' "$work/browser.log" || true)"
    [ -n "$d" ] || { echo "web_fps: the desktop run gave no crowd line"; tail -n 20 "$work/desktop.log"; exit 1; }
    [ -n "$b" ] || { echo "web_fps: the browser run gave no crowd line"; tail -n 20 "$work/browser.log"; exit 1; }
    echo "run $run: desktop $d"
    echo "       browser $b"
    desktop+=("$(fps_of "$d")")
    browser+=("$(fps_of "$b")")
    ratios+=("$(awk -v b="${browser[-1]}" -v d="${desktop[-1]}" 'BEGIN {printf "%.3f", (d > 0 ? b / d : 0)}')")
done
d=$(median "${desktop[@]}")
b=$(median "${browser[@]}")
r=$(median "${ratios[@]}")
echo "median fps: desktop $d, browser $b; median of the runs' ratios: the browser at $(printf '%.2f' "$r")x the desktop"
