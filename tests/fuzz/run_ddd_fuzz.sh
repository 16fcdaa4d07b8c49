#!/usr/bin/env bash
# Runs the tachograph reader's fuzz target for a fixed time, seeded with fleetsim's tachograph
# files of every kind and with every input found before (kept in tests/data/ddd/, where a new
# finding is written too, so that the replay test of the main build reads it from then on).
#   run_ddd_fuzz.sh <ddd_fuzz> <fleetsim> <found-dir> <seconds>
set -euo pipefail
fuzz="$1" fleetsim="$2" found="$3" seconds="$4"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/corpus" "$work/seeds" "$found"
ASAN_OPTIONS=detect_leaks=0 "$fleetsim" --tacho-samples "$work/seeds" >/dev/null
find "$found" -maxdepth 1 -type f ! -name '*.md' -exec cp {} "$work/seeds/" \;
"$fuzz" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
  -artifact_prefix="$found/found-" "$work/corpus" "$work/seeds"
