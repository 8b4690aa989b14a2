#!/usr/bin/env bash
# Whole-process time of `velmora-cli search` against `grep -rli` for a text no
# entry holds: ten years of daily entries of formatted RTF (about 13 MB), the
# diary enciphered with a password, grep on the same entries stored as plain
# RTF. Both run side by side in one hyperfine run, warm cache. Build first:
#   cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DVELMORA_BUILD_UI=OFF -DVELMORA_BUILD_TESTS=OFF
#   cmake --build build/release --target velmora-cli make_search_diary
#   bench/search_vs_grep.sh [BIN_DIR] [DAYS]
set -euo pipefail
bin=${1:-build/release/bin}
days=${2:-3650}
command -v hyperfine >/dev/null || { echo "hyperfine is not installed (apt-get install hyperfine)"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$bin/make_search_diary" "$work/diary" "$work/plain" "$days"
echo bench >"$work/password"
# Both exit 1 when nothing matched, as they should.
hyperfine --warmup 5 --runs 40 --ignore-failure --export-json "$work/times.json" \
  "grep -rli zebra $work/plain/Entries" \
  "$bin/velmora-cli --dir $work/diary --password-stdin search zebra < $work/password"
python3 - "$work/times.json" <<'PY'
import json, sys
grep, ours = json.load(open(sys.argv[1]))["results"]
print(f"median: grep -rli {grep['median'] * 1e3:.1f} ms, velmora-cli search {ours['median'] * 1e3:.1f} ms, "
      f"ratio {ours['median'] / grep['median']:.2f}")
PY
