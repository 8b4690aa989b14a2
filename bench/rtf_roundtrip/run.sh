#!/usr/bin/env bash
# Round-trip check of the RTF engine against another word processor: every
# document of the corpus is turned into RTF by LibreOffice (or is RTF already),
# re-saved by `velmora-cli rtfcat`, and LibreOffice reads the original and the
# re-save; compare.py reports the share of words and paragraphs whose
# formatting did not change.
#
#   bench/rtf_roundtrip/run.sh [BUILD_DIR] [KEEP_DIR]
#
# BUILD_DIR holds bin/velmora-cli (default build/test). KEEP_DIR, when given,
# keeps the RTF and .fodt files of the run for a closer look. LibreOffice
# (Debian libreoffice-writer-nogui) is installed here when missing, never by
# test.sh: the check takes about a minute and is not a test.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${1:-$root/build/test}
cli=$build/bin/velmora-cli
[ -x "$cli" ] || { echo "no $cli: build the velmora-cli target first" >&2; exit 2; }

if ! command -v soffice >/dev/null; then
  sudo=(); [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends libreoffice-writer-nogui
fi

work=${2:-}
if [ -z "$work" ]; then
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
fi
rm -rf "$work"/{orig,resave,fodt-orig,fodt-resave,profile}
mkdir -p "$work"/{orig,resave,fodt-orig,fodt-resave}
# A profile of its own, so that runs beside an open LibreOffice do not meet.
lo() { soffice "-env:UserInstallation=file://$work/profile" --headless --norestore "$@" >/dev/null 2>&1; }

shopt -s nullglob
html=("$here"/corpus/*.html)
odf=("$here"/corpus/*.fodt)
[ ${#html[@]} -gt 0 ] && lo --infilter="HTML (StarWriter)" --convert-to rtf --outdir "$work/orig" "${html[@]}"
[ ${#odf[@]} -gt 0 ] && lo --convert-to rtf --outdir "$work/orig" "${odf[@]}"
cp "$here"/corpus/*.rtf "$work/orig/"

for f in "$work"/orig/*.rtf; do
  "$cli" rtfcat "$f" >"$work/resave/$(basename "$f")"
done
lo --convert-to fodt --outdir "$work/fodt-orig" "$work"/orig/*.rtf
lo --convert-to fodt --outdir "$work/fodt-resave" "$work"/resave/*.rtf
python3 "$here/compare.py" "$work/fodt-orig" "$work/fodt-resave"
