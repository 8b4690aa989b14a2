#!/usr/bin/env bash
# Builds Velmora in Release, installs it into a program folder and starts it.
#   ./run.sh [PROGRAM_FOLDER]     (default: ~/Velmora)
# The diary lives beside the program: an existing Entries/ folder and VM.INI in
# the program folder are never touched by the installation.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/deps.sh
source scripts/desktop_entry.sh
velmora_install_deps

target="${1:-$HOME/Velmora}"
build=build/release
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release \
  -DVELMORA_BUILD_TESTS=OFF -DVELMORA_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j"$(nproc)"
mkdir -p "$target"
target="$(cd "$target" && pwd)"
cmake --install "$build" --prefix "$target" >/dev/null
echo "Velmora is installed in $target"
velmora_install_desktop_entry "$target"

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$target/velmora"
fi

shot="$target/velmora-screenshot.png"
echo "There is no graphical display here (neither DISPLAY nor WAYLAND_DISPLAY is set)."
echo "Starting Velmora on a virtual display to take a screenshot of its window..."
xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
  "$1/velmora" &
  pid=$!
  sleep 4
  # The first start shows a notice over the window: answer it as a person would.
  notice=$(xdotool search --onlyvisible --name "^Velmora!$" 2>/dev/null | head -1)
  if [ -n "$notice" ]; then
    xdotool windowfocus --sync "$notice" key Return
    sleep 1
  fi
  window=$(xdotool search --onlyvisible --name "^Velmora$" 2>/dev/null | head -1)
  import -window "${window:-root}" "$2"
  kill -TERM "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
' run-velmora "$target" "$shot"
echo "Velmora ran and was closed again. The screenshot of its window is $shot"
