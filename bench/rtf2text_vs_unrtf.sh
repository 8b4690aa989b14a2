#!/usr/bin/env bash
# Whole-process time and peak memory of `velmora-cli rtf2text` and
# `unrtf --text` on the same generated diary-like RTF file, side by side in
# one run: each is run RUNS times, alternating, and the fastest run of each
# counts (the machine is shared; the slower runs measure the neighbours).
# Build first (Release):
#   cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DVELMORA_BUILD_UI=OFF
#   cmake --build build/release --target bench_rtf velmora-cli
#
#   bench/rtf2text_vs_unrtf.sh [BIN_DIR] [MB] [RUNS]
set -euo pipefail
bin=${1:-build/release/bin}
mb=${2:-5}
runs=${3:-7}
command -v unrtf >/dev/null || { echo "unrtf is not installed (apt-get install unrtf)"; exit 1; }
sample=$(mktemp --suffix=.rtf)
trap 'rm -f "$sample"' EXIT
"$bin/bench_rtf" --make-sample="$sample" "$mb" >/dev/null

best() {  # command...: "seconds peak-KB" of the fastest of the runs
  /usr/bin/time -f "%e %M" "$@" 2>&1 >/dev/null | tail -1
}
ours_best=9999 theirs_best=9999 ours_kb=0 theirs_kb=0
for ((i = 0; i < runs; i++)); do
  read -r t kb < <(best "$bin/velmora-cli" rtf2text "$sample")
  if awk -v a="$t" -v b="$ours_best" 'BEGIN { exit !(a < b) }'; then ours_best=$t; fi
  ours_kb=$kb
  read -r t kb < <(best unrtf --text "$sample")
  if awk -v a="$t" -v b="$theirs_best" 'BEGIN { exit !(a < b) }'; then theirs_best=$t; fi
  theirs_kb=$kb
done
echo "file: $(stat -c %s "$sample") bytes, fastest of $runs runs each"
echo "velmora-cli rtf2text: ${ours_best} s, peak $((ours_kb / 1024)) MB"
echo "unrtf --text:         ${theirs_best} s, peak $((theirs_kb / 1024)) MB"
awk -v a="$ours_best" -v b="$theirs_best" 'BEGIN { if (a > 0) printf "ratio: %.1f times faster\n", b / a; else print "ratio: rtf2text below the timer resolution (0.01 s)" }'
