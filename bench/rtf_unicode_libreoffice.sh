#!/usr/bin/env bash
# Does another word processor read the characters of every script from the
# diary's RTF? A multilingual sample is given to `velmora-cli rtfcat`, which
# writes the bytes the diary would store; LibreOffice turns that file into
# UTF-8 text, which must equal the sample. The sample goes in as RTF with \u
# words (the way other writers hand such text over); `rtf2text` of the re-save
# is compared too.
#
#   bench/rtf_unicode_libreoffice.sh [BUILD_DIR]
#
# BUILD_DIR holds bin/velmora-cli (default build/test). LibreOffice (Debian
# libreoffice-writer-nogui) is installed here when missing, never by test.sh.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cli=${1:-$root/build/test}/bin/velmora-cli
[ -x "$cli" ] || { echo "no $cli: build the velmora-cli target first" >&2; exit 2; }
if ! command -v soffice >/dev/null; then
  sudo=(); [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends libreoffice-writer-nogui
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cat >"$work/sample.txt" <<'TEXT'
Polish: Zażółć gęślą jaźń, Łódź
Czech: Příliš žluťoučký kůň úpěl ďábelské ódy, Dvořák
Turkish: Iğdır, Şişli, İstanbul, ığdır
Greek: Ελλάδα, Αθήνα, Θεσσαλονίκη
Russian: Москва, Ёлка, Санкт-Петербург
Japanese: 東京の朝、日本語のテキスト
Emoji: 😀 👍🏽 🎉 and café € naïve
TEXT

python3 - "$work/sample.txt" "$work/sample.rtf" <<'PY'
import sys
def word(unit):
    return "\\u%d?" % (unit - 0x10000 if unit > 0x7FFF else unit)
out = ["{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 "]
for line in open(sys.argv[1], encoding="utf-8").read().splitlines():
    for ch in line:
        c = ord(ch)
        if c < 0x80:
            out.append("\\" + ch if ch in "\\{}" else ch)
        elif c > 0xFFFF:
            c -= 0x10000
            out.append(word(0xD800 + (c >> 10)) + word(0xDC00 + (c & 0x3FF)))
        else:
            out.append(word(c))
    out.append("\\par\r\n")
out.append("}")
open(sys.argv[2], "w", encoding="ascii").write("".join(out))
PY

"$cli" rtfcat "$work/sample.rtf" >"$work/diary.rtf"
"$cli" rtf2text "$work/diary.rtf" >"$work/rtf2text.txt"
soffice "-env:UserInstallation=file://$work/profile" --headless --norestore \
  --convert-to "txt:Text (encoded):UTF8" --outdir "$work/out" "$work/diary.rtf" >/dev/null 2>&1

status=0
check() {  # what, file: the file's text (BOM, CR and trailing blank lines aside) must be the sample's
  if python3 - "$work/sample.txt" "$2" <<'PY'
import sys
norm = lambda p: open(p, encoding="utf-8-sig").read().replace("\r", "").rstrip("\n")
sys.exit(0 if norm(sys.argv[1]) == norm(sys.argv[2]) else 1)
PY
  then
    echo "$1: same text ($(wc -l <"$work/sample.txt") lines)"
  else
    echo "$1: DIFFERENT"; diff "$work/sample.txt" "$2" || true; status=1
  fi
}
check "velmora-cli rtf2text of the diary's RTF" "$work/rtf2text.txt"
check "LibreOffice reading the diary's RTF" "$work/out/diary.txt"
exit $status
