#!/usr/bin/env bash
# Installs the Debian package on a brand-new Debian 12 system and tries it: a chroot made with
# mmdebstrap, `apt install ./zunda_*.deb` (which must pull every dependency), both programs started,
# the systemd units checked with systemd-analyze, then `apt remove` leaving nothing of the package.
# Run as root from the repository after `(cd build && cpack -G DEB)`:
#   sudo bash scripts/package-check.sh [build/zunda_VERSION_amd64.deb]
# Log: $TMPDIR/zunda-package/check.log. Exit 0 when every step passes.
set -u
deb=${1:-$(ls build/zunda_*_amd64.deb 2>/dev/null | tail -1)}
[ -f "$deb" ] || { echo "no package: build it with (cd build && cpack -G DEB)"; exit 2; }
[ "$(id -u)" -eq 0 ] || { echo "needs root (chroot, mounts)"; exit 2; }
tmp=${TMPDIR:-/tmp}/zunda-package
mkdir -p "$tmp"
# The minimal system is shared with the fresh-machine check when it has made one.
base=${ZUNDA_BOOKWORM_TAR:-${TMPDIR:-/tmp}/zunda-fresh/bookworm.tar}
if [ ! -f "$base" ]; then
  command -v mmdebstrap >/dev/null || { apt-get update -qq && apt-get install -y -qq mmdebstrap; } >/dev/null 2>&1
  base=$tmp/bookworm.tar
  [ -f "$base" ] || mmdebstrap --variant=apt --format=tar --include=ca-certificates bookworm "$base" \
    >"$tmp/mmdebstrap.log" 2>&1 || { echo "mmdebstrap failed, see $tmp/mmdebstrap.log"; exit 2; }
fi
root=$(mktemp -d "$tmp/root.XXXXXX")
cleanup() { for m in sys proc dev; do umount -lR "$root/$m" 2>/dev/null; done; rm -rf --one-file-system "$root"; }
trap cleanup EXIT
tar -xf "$base" -C "$root"
cp /etc/resolv.conf "$root/etc/resolv.conf" 2>/dev/null
mount -t proc proc "$root/proc" && mount --rbind /dev "$root/dev" && mount -t sysfs sys "$root/sys" \
  || { echo "could not mount proc/dev/sys in the chroot"; exit 2; }
cp "$deb" "$root/tmp/"
cp "$(dirname "$0")/../samples/hotel/hotel.zu" "$root/tmp/hotel.zu"
name=$(basename "$deb")
cat >"$root/tmp/check.sh" <<EOF
set -eux
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq ./tmp/$name
zunda-cli help | head -3
QT_QPA_PLATFORM=offscreen zunda --version
mkdir -p /tmp/work && cd /tmp/work
zunda-cli --workdir /tmp/work install KXTD816 --kind P --digital --own-number 224240000
cp /tmp/hotel.zu /tmp/work/Zunda.zu
zunda-cli --workdir /tmp/work load /tmp/work/Zunda.zu
zunda-cli --workdir /tmp/work list --ignore-stored --from 2025-11-01 --to 2025-11-30 | tail -3
zunda-cli --workdir /tmp/work export --format pdf --out /tmp/work/listing.pdf --from 2025-11-01 --to 2025-11-30
test -s /tmp/work/listing.pdf
rc=0; zunda-cli --workdir /tmp/work capture --status || rc=\$?
test "\$rc" -eq 3
QT_QPA_PLATFORM=offscreen zunda --render-windows /tmp/pictures >/dev/null 2>&1
ls /tmp/pictures | wc -l
apt-get install -y -qq --no-install-recommends systemd >/dev/null
mkdir -p -m 700 /tmp/run
for u in /usr/lib/systemd/user/zunda-*; do XDG_RUNTIME_DIR=/tmp/run systemd-analyze verify --user "\$u"; done
apt-get remove -y -qq zunda
test ! -e /usr/bin/zunda && test ! -e /usr/bin/zunda-cli && test ! -e /usr/lib/systemd/user/zunda-capture.service
! dpkg -L zunda 2>/dev/null | grep -q /usr/bin
echo "the package installs, runs and removes cleanly"
EOF
if chroot "$root" /bin/bash /tmp/check.sh >"$tmp/check.log" 2>&1; then
  tail -n 1 "$tmp/check.log"
  exit 0
fi
echo "FAILED, the end of $tmp/check.log:"
tail -n 15 "$tmp/check.log"
exit 1
