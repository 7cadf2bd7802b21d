#!/usr/bin/env bash
# Seeds for fuzz_texts: the shipped texts file, and the same with CR LF line ends.
set -euo pipefail
out=$1
cd "$(dirname "$0")/../.."
cp assets/config/localization_main.csv "$out/seed-shipped.csv"
sed 's/$/\r/' assets/config/localization_main.csv >"$out/seed-crlf.csv"
