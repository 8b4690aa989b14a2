#!/usr/bin/env bash
# Installs what is missing, builds everything in Debug (with library assertions,
# warnings as errors) and runs every test; Qt tests run on the offscreen platform.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/deps.sh
velmora_install_deps

build=build/test
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug -DVELMORA_WERROR=ON >/dev/null
cmake --build "$build" -j"$(nproc)"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$build" --output-on-failure -j"$(nproc)"
