#!/usr/bin/env bash
# End to end: what a player hears when a battle ends. The game plays a battle to its result
# panel (victory, as a rule) in a real window under Xvfb with SDL's disk audio driver (the stream the sound device
# is given, written to a file as it plays), stays on the panel a while and quits; the last
# seconds of the stream, well after the panel's jingle, must still carry its music.
#   result_music_test.sh PATH_TO_SPELLREEL
set -euo pipefail
game="$1"
for tool in xvfb-run python3; do
    command -v "$tool" >/dev/null || { echo "result music: needs $tool (scripts/install-deps --e2e)"; exit 1; }
done
# The X and GL client libraries keep allocations to the end: no leak check of the game here.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# The developer keys win the battle quickly: K hits the whole wave, C closes a choice. The
# panels are hidden once the battle runs (when the first enemy is out).
cat >"$work/battle.txt" <<'SCRIPT'
wait-until SCENE 1 120
click Canvas/BattlePage/PlayButton
wait-until SCENE 2 120
wait-until OBJECT Enemy 120
repeat-until OBJECT RestartButton 240
key k
key c
wait 0.2
end
wait 6
quit
SCRIPT
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/out.raw" HOME="$work" XDG_DATA_HOME="$work" \
    xvfb-run -a "$game" --developer-keys --script "$work/battle.txt" >"$work/log.txt" 2>&1 || {
    echo "result music: the run failed:"; tail -20 "$work/log.txt"; exit 1; }
python3 - "$work/out.raw" <<'PY'
import array, math, sys
samples = array.array("h")
with open(sys.argv[1], "rb") as f:
    samples.frombytes(f.read())
if sys.byteorder == "big":
    samples.byteswap()
rate, channels, tail = 44100, 2, 2.5
last = samples[-int(tail * rate) * channels:]
if len(samples) < 10 * rate * channels:
    print(f"result music: only {len(samples) / rate / channels:.1f} s were played"); sys.exit(1)
rms = math.sqrt(sum(s * s for s in last) / len(last))
db = 20 * math.log10(rms / 32768) if rms else -math.inf
print(f"result music: the last {tail} s on the result panel at {db:.1f} dBFS RMS")
sys.exit(0 if db > -40 else 1)
PY
