#!/usr/bin/env bash
# Configures and builds into build/ (warnings are errors). Extra arguments go to cmake.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZUNDA_WERROR=ON "$@" >/dev/null
cmake --build build --parallel "$(nproc)"
