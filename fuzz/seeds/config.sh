#!/usr/bin/env bash
# Seeds for fuzz_config: each shipped configuration file behind the byte that picks its
# reader (its place in the start-up list, found by name), and a dictionary of its keys.
set -euo pipefail
out=$1
cd "$(dirname "$0")/../.."
mapfile -t names < <(grep -o '{"[a-z_]*\.json"' content/config/game_config.cpp | tr -d '{"')
for i in "${!names[@]}"; do
    { printf "\\$(printf '%03o' "$i")"; cat "assets/config/${names[$i]}"; } >"$out/seed-${names[$i]}"
done
grep -oh '"[A-Za-z_]*"' assets/config/*.json | sort -u | sed 's/"/\\"/g; s/.*/"&"/' >"$out/../config.dict"
