# Sourced by run.sh: puts Velmora into the desktop's launcher.
#
#   velmora_install_desktop_entry PROGRAM_FOLDER
#
# Writes velmora.desktop into the user's applications folder
# ($XDG_DATA_HOME/applications, by default ~/.local/share/applications),
# replacing an earlier one in one step. The entry starts the program of
# PROGRAM_FOLDER and shows the icon installed there; nothing else outside the
# program folder is written.

# A value as a desktop entry string: a backslash is written as two.
_velmora_desktop_string() {
  local value=$1
  printf '%s' "${value//\\/\\\\}"
}

# A program path as one quoted argument of the Exec key: inside the quotes
# '"', '`', '$' and '\' are escaped with a backslash, '%' is doubled; then the
# whole is a desktop entry string.
_velmora_exec_argument() {
  local value=$1
  value=${value//\\/\\\\}
  value=${value//\"/\\\"}
  value=${value//\`/\\\`}
  value=${value//\$/\\\$}
  value=${value//%/%%}
  _velmora_desktop_string "\"$value\""
}

velmora_install_desktop_entry() {
  local program=$1
  case "$program" in
    *$'\n'* | *$'\r'*)
      echo "The program folder's name holds a line break; no launcher entry was written." >&2
      return 1 ;;
  esac
  local applications="${XDG_DATA_HOME:-$HOME/.local/share}/applications"
  mkdir -p "$applications"
  local entry="$applications/velmora.desktop"
  local temporary
  temporary=$(mktemp "$applications/.velmora.desktop.XXXXXX")
  {
    echo "[Desktop Entry]"
    echo "Type=Application"
    echo "Version=1.4"
    echo "Name=Velmora"
    echo "GenericName=Diary"
    echo "Comment=Your personal diary, one page for every day"
    echo "Exec=$(_velmora_exec_argument "$program/velmora")"
    echo "Path=$(_velmora_desktop_string "$program")"
    echo "Icon=$(_velmora_desktop_string "$program/share/icons/hicolor/256x256/apps/velmora.png")"
    echo "Terminal=false"
    echo "Categories=Office;"
    echo "Keywords=diary;journal;notes;"
    echo "StartupNotify=true"
    echo "StartupWMClass=Velmora"
  } > "$temporary"
  chmod 644 "$temporary"
  mv -f "$temporary" "$entry"
  echo "Velmora is in the desktop's launcher: $entry"
}
