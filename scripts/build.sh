#!/usr/bin/env bash
# Configures and builds into build/ (warnings are errors).
#   scripts/build.sh                 everything: the two programs, the tests, the tools
#   scripts/build.sh --programs      only zunda and zunda-cli (what the demo runs)
# Further arguments go to cmake's configure step.
set -euo pipefail
cd "$(dirname "$0")/.."
targets=()
if [ "${1:-}" = "--programs" ]; then
  shift
  targets=(--target zunda-cli)
  # The desktop program is built when Qt 6 is there (scripts/deps.sh installs it).
fi
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZUNDA_WERROR=ON "$@" >/dev/null
if [ ${#targets[@]} -gt 0 ] && cmake --build build --target help | grep -q '^zunda:'; then
  targets+=(zunda)
fi
cmake --build build --parallel "$(nproc)" "${targets[@]}"
