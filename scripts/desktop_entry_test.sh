#!/usr/bin/env bash
# The launcher entry: valid for the desktop, pointing at a program folder whose
# name needs quoting, replaced by a second installation, and nothing else
# written outside the program folder.
#   desktop_entry_test.sh VELMORA_ICONS_PROGRAM
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/desktop_entry.sh"
icons_program=$1

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
program="$scratch/My Diary \$HOME 100% \"quoted\" back\\slash"
mkdir -p "$program"
export XDG_DATA_HOME="$scratch/data"
fail() { echo "FAIL: $*" >&2; exit 1; }

"$icons_program" "$program/share/icons"
for size in 16 22 24 32 48 64 128 256; do
  png="$program/share/icons/hicolor/${size}x${size}/apps/velmora.png"
  [ "$(identify -format '%wx%h %m' "$png")" = "${size}x${size} PNG" ] || fail "icon $size"
done

velmora_install_desktop_entry "$program" >/dev/null
entry="$XDG_DATA_HOME/applications/velmora.desktop"
desktop-file-validate "$entry" || fail "desktop-file-validate"
grep -qxF 'Exec="'"$scratch"'/My Diary \\$HOME 100%% \\"quoted\\" back\\\\slash/velmora"' "$entry" \
  || fail "Exec line: $(grep '^Exec=' "$entry")"
grep -qxF "Icon=$scratch/My Diary \$HOME 100% \"quoted\" back\\\\slash/share/icons/hicolor/256x256/apps/velmora.png" "$entry" \
  || fail "Icon line: $(grep '^Icon=' "$entry")"

# Installing again replaces the entry and leaves nothing else behind.
echo "Name=stale" >> "$entry"
velmora_install_desktop_entry "$program" >/dev/null
[ "$(grep -c '^Name=' "$entry")" = 1 ] || fail "the entry was not replaced"
[ "$(find "$XDG_DATA_HOME" -type f)" = "$entry" ] || fail "other files: $(find "$XDG_DATA_HOME" -type f)"
echo "desktop entry: ok"
