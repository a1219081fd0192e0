#!/usr/bin/env bash
# Builds the core and its tests with clang (warnings are errors) and runs them: the code must stay
# portable between the two compilers. Not part of the default test run; the build goes to
# build-clang/.
set -euo pipefail
cd "$(dirname "$0")/.."
command -v clang++ >/dev/null || { echo "clang++ is not installed (apt-get install clang)"; exit 2; }
CC=clang CXX=clang++ cmake -S . -B build-clang -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZUNDA_BUILD_GUI=OFF \
  -DZUNDA_WERROR=ON >/dev/null
cmake --build build-clang --parallel "$(nproc)" --target zunda_tests zunda-cli
ctest --test-dir build-clang --output-on-failure --parallel "$(nproc)" --timeout 600
