#!/usr/bin/env bash
# The main job on the bundled sample data, without a display: installs what is missing, builds,
# then, in a fresh work folder, installs the sample hotel's exchange, loads a month of its calls
# and prints the priced listing.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
bash scripts/build.sh --programs
cli=build/src/zunda-cli
sample=samples/hotel
work="${ZUNDA_DEMO_DIR:-$(mktemp -d /tmp/zunda-demo.XXXXXX)}"
z() { echo "\$ zunda-cli $*" >&2; "$cli" --workdir "$work" "$@"; }

echo "== Work folder: $work"
echo "== 1. Install the exchange (Panasonic KX-TD 816, pseudotariff lines, own number in Prague)"
z install KXTD816 --kind P --digital --own-number 224240000
while IFS='=' read -r ext name; do
  "$cli" --workdir "$work" extensions name "$ext" "$name" >/dev/null
done <"$sample/extensions.txt"
echo "   (extension names from $sample/extensions.txt)"

echo "== 2. Load a month of calls as the capture leaves them in the work folder (Zunda.zu)"
cp "$sample/hotel.zu" "$work/Zunda.zu"
z load "$work/Zunda.zu"

echo "== 3. The priced listing (its first calls and the totals)"
z list --ignore-stored --from 2025-11-01 --to 2025-11-30 >"$work/listing.txt"
head -n 24 "$work/listing.txt"
echo "   ..."
tail -n 3 "$work/listing.txt"
echo "== The whole listing: $work/listing.txt; as TSV or JSON: zunda-cli --workdir $work list --format tsv|json ..."
