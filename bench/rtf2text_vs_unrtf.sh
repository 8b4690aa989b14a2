#!/usr/bin/env bash
# Whole-process time of `velmora-cli rtf2text` and `unrtf --text` on the same
# generated 5 MB diary-like RTF file, in one run. Build first (Release):
#   cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DVELMORA_BUILD_UI=OFF
#   cmake --build build/release --target bench_rtf velmora-cli
set -euo pipefail
bin=${1:-build/release/bin}
mb=${2:-5}
sample=$(mktemp --suffix=.rtf)
trap 'rm -f "$sample"' EXIT
"$bin/bench_rtf" --make-sample="$sample" "$mb"
command -v unrtf >/dev/null || { echo "unrtf is not installed (apt-get install unrtf)"; exit 1; }
ours=$( { /usr/bin/time -f %e "$bin/velmora-cli" rtf2text "$sample" >/dev/null; } 2>&1 )
theirs=$( { /usr/bin/time -f %e unrtf --text "$sample" >/dev/null; } 2>&1 | tail -1 )
echo "file: $(stat -c %s "$sample") bytes"
echo "velmora-cli rtf2text: ${ours} s"
echo "unrtf --text:         ${theirs} s"
awk -v a="$ours" -v b="$theirs" 'BEGIN { if (a > 0) printf "ratio: %.1f times faster\n", b / a; else print "ratio: rtf2text below the timer resolution (0.01 s)" }'
