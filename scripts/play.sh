#!/usr/bin/env bash
# Installs what is missing, builds everything (the game data file included)
# and starts the game.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
"$root/scripts/install-deps.sh"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build -j "$(nproc)"
for program in PattyPanic sceneview config; do
  if [ -x "build/bin/$program" ]; then
    exec "build/bin/$program"
  fi
done
echo "Built the record store and its tools into build/bin; no program to start yet."
