#!/usr/bin/env bash
# Seeds for fuzz_script: one line of every command, and the soak's battle script.
set -euo pipefail
out=$1
cat >"$out/seed-all-commands" <<'SCRIPT'
# every command once
wait 0.5
wait-until SCENE 2 60
wait-until OBJECT Canvas/PlayButton
click Canvas/PlayButton
tap 540 960
swipe 10 20 300 400
key space
screenshot /dev/null
dump /dev/null
expect Canvas/SceneName Text.text Battle
quit
SCRIPT
printf 'wait 1e-3\ntap 0 0\nkey 9\n' >"$out/seed-short"
