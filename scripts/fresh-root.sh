# Sourced by the package checks: a brand-new Debian 12 root file system to try the package in.
# fresh_root NAME: makes $tmp ($TMPDIR/NAME) and $root (a fresh system unpacked in it, with
# /proc, /dev and /sys mounted and the host's resolver), and removes the root at exit; unmount
# takes the mounts away earlier (before booting the root as a container). The minimal system is
# made once with mmdebstrap, or taken from the fresh-machine check's /tmp/zunda-fresh/bookworm.tar.
fresh_root() {
  tmp=${TMPDIR:-/tmp}/$1
  mkdir -p "$tmp"
  local base=${ZUNDA_BOOKWORM_TAR:-${TMPDIR:-/tmp}/zunda-fresh/bookworm.tar}
  if [ ! -f "$base" ]; then
    command -v mmdebstrap >/dev/null || { apt-get update -qq && apt-get install -y -qq mmdebstrap; } >/dev/null 2>&1
    base=$tmp/bookworm.tar
    [ -f "$base" ] || mmdebstrap --variant=apt --format=tar --include=ca-certificates bookworm "$base" \
      >"$tmp/mmdebstrap.log" 2>&1 || { echo "mmdebstrap failed, see $tmp/mmdebstrap.log"; exit 2; }
  fi
  root=$(mktemp -d "$tmp/root.XXXXXX")
  trap 'unmount; rm -rf --one-file-system "$root"' EXIT
  tar -xf "$base" -C "$root"
  cp /etc/resolv.conf "$root/etc/resolv.conf" 2>/dev/null
  mount -t proc proc "$root/proc" && mount --rbind /dev "$root/dev" && mount -t sysfs sys "$root/sys" \
    || { echo "could not mount proc/dev/sys in the new root"; exit 2; }
}

unmount() { for m in sys proc dev; do umount -lR "$root/$m" 2>/dev/null; done; }
