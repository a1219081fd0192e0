#!/usr/bin/env bash
# The main job on the bundled sample data, without a display: installs what is missing, builds,
# and runs zunda-cli in a fresh work folder.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
bash scripts/build.sh
work="${ZUNDA_DEMO_DIR:-$(mktemp -d /tmp/zunda-demo.XXXXXX)}"
cp samples/office/Zunda.dt "$work/Zunda.dt"
echo "== Work folder: $work"
echo "== Settings of the sample configuration (zunda-cli config show)"
build/src/zunda-cli --workdir "$work" config show
