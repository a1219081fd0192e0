#!/usr/bin/env bash
# Runs the package's systemd units under a real systemd: a fresh Debian 12 container (mmdebstrap)
# with the package installed is booted with systemd-nspawn; inside, a user with lingering starts
# the capture unit listening on a local port with a 3-second silence limit, checks that the
# journal holds the silence warning with the priority warning, that `capture --status` and the
# check unit fail while the exchange is silent and pass while it sends, stops the capture, loads
# what it stored, runs the report unit and enables both timers. Needs root and systemd-nspawn
# (Debian package systemd-container); the host itself need not run systemd.
#   sudo bash scripts/systemd-check.sh [build/zunda_VERSION_amd64.deb]
# Output: $TMPDIR/zunda-systemd/result.log. Exit 0 when every step passed.
set -u
deb=${1:-$(ls build/zunda_*_amd64.deb 2>/dev/null | tail -1)}
[ -f "$deb" ] || { echo "no package: build it with (cd build && cpack -G DEB)"; exit 2; }
[ "$(id -u)" -eq 0 ] || { echo "needs root"; exit 2; }
command -v systemd-nspawn >/dev/null || { apt-get install -y -qq systemd-container >/dev/null 2>&1 ||
  { echo "needs systemd-nspawn (package systemd-container)"; exit 2; }; }
tmp=${TMPDIR:-/tmp}/zunda-systemd
mkdir -p "$tmp"
base=${ZUNDA_BOOKWORM_TAR:-${TMPDIR:-/tmp}/zunda-fresh/bookworm.tar}
if [ ! -f "$base" ]; then
  command -v mmdebstrap >/dev/null || { apt-get update -qq && apt-get install -y -qq mmdebstrap; } >/dev/null 2>&1
  base=$tmp/bookworm.tar
  [ -f "$base" ] || mmdebstrap --variant=apt --format=tar --include=ca-certificates bookworm "$base" \
    >"$tmp/mmdebstrap.log" 2>&1 || { echo "mmdebstrap failed, see $tmp/mmdebstrap.log"; exit 2; }
fi
root=$(mktemp -d "$tmp/root.XXXXXX")
unmount() { for m in sys proc dev; do umount -lR "$root/$m" 2>/dev/null; done; }
trap 'unmount; rm -rf --one-file-system "$root"' EXIT
tar -xf "$base" -C "$root"
cp /etc/resolv.conf "$root/etc/resolv.conf"
cp "$deb" "$root/root/zunda.deb"
cp "$(dirname "$0")/../samples/hotel/hotel.zu" "$root/root/hotel.zu"
mount -t proc proc "$root/proc" && mount --rbind /dev "$root/dev" && mount -t sysfs sys "$root/sys" \
  || { echo "could not mount proc/dev/sys"; exit 2; }
chroot "$root" /bin/bash -c "export DEBIAN_FRONTEND=noninteractive; apt-get update -qq &&
  apt-get install -y -qq /root/zunda.deb systemd systemd-sysv dbus" >"$tmp/install.log" 2>&1 \
  || { echo "installing failed, see $tmp/install.log"; exit 1; }
unmount

cat >"$root/usr/local/bin/zunda-systemd-check" <<'EOF'
#!/bin/bash
# Inside the container, started at boot; every step's verdict is a line "ok: ..." or "FAILED: ...".
set -x
ok() { echo "ok: $*"; }
bad() { echo "FAILED: $*"; }
useradd -m tester
mkdir -p /home/tester/.config/zunda /home/tester/work
printf '%s\n' 'ZUNDA_CAPTURE_ARGS=--listen 127.0.0.1:9100 --silence 3s' 'ZUNDA_WORKDIR_ARGS=--workdir /home/tester/work' \
  >/home/tester/.config/zunda/capture.env
printf '%s\n' 'ZUNDA_REPORT_ARGS=listing --format pdf,csv --dir /home/tester/reports' \
  'ZUNDA_WORKDIR_ARGS=--workdir /home/tester/work' >/home/tester/.config/zunda/report.env
chown -R tester: /home/tester
loginctl enable-linger tester
for i in $(seq 30); do [ -S "/run/user/$(id -u tester)/bus" ] && break; sleep 1; done
U="runuser -u tester -- env XDG_RUNTIME_DIR=/run/user/$(id -u tester)"
W="--workdir /home/tester/work"
$U zunda-cli $W install KXTD816 --kind P --digital --own-number 224240000
$U systemctl --user start zunda-capture.service
sleep 6
$U systemctl --user is-active zunda-capture.service && ok "the capture unit runs" || bad "the capture unit runs"
journalctl --no-pager _SYSTEMD_USER_UNIT=zunda-capture.service -p warning | grep -q "no data from the exchange" \
  && ok "the journal has the silence warning with the priority warning" || bad "silence warning in the journal"
$U zunda-cli $W capture --status; [ $? -eq 1 ] && ok "capture --status exits 1 while silent" || bad "status while silent"
$U systemctl --user start zunda-capture-check.service && bad "the check unit fails while silent" \
  || ok "the check unit fails while silent"
exec 3<>/dev/tcp/127.0.0.1/9100
cat /root/hotel.zu >&3
sleep 2
$U zunda-cli $W capture --status; [ $? -eq 0 ] && ok "capture --status exits 0 while data come" || bad "status with data"
$U systemctl --user start zunda-capture-check.service && ok "the check unit passes while data come" \
  || bad "the check unit with data"
journalctl --no-pager _SYSTEMD_USER_UNIT=zunda-capture.service | grep -q "data from the exchange again" \
  && ok "the journal says when data come again" || bad "data again in the journal"
exec 3>&-
$U systemctl --user stop zunda-capture.service
cmp -s /root/hotel.zu /home/tester/work/Zunda.zu && ok "every byte sent is in Zunda.zu" || bad "Zunda.zu differs"
$U zunda-cli $W capture --status; [ $? -eq 3 ] && ok "capture --status exits 3 after the stop" || bad "status after stop"
journalctl --no-pager _SYSTEMD_USER_UNIT=zunda-capture.service | grep -v " [0-9][0-9]\.[0-9][0-9]\.[0-9][0-9] " | tail -8
$U zunda-cli $W load /home/tester/work/Zunda.zu | tail -3
$U systemctl --user start zunda-report.service && ok "the report unit writes its reports" || bad "the report unit"
ls /home/tester/reports
$U systemctl --user enable --now zunda-report.timer zunda-capture-check.timer
$U systemctl --user list-timers --all --no-pager | grep -c zunda- | grep -q 2 && ok "both timers are scheduled" \
  || bad "timers"
$U systemctl --user list-timers --all --no-pager
systemctl poweroff
EOF
chmod +x "$root/usr/local/bin/zunda-systemd-check"
cat >"$root/etc/systemd/system/zunda-systemd-check.service" <<'EOF'
[Unit]
Description=Try the package's units
After=multi-user.target systemd-logind.service
[Service]
Type=oneshot
ExecStart=/usr/local/bin/zunda-systemd-check
StandardOutput=file:/root/result.log
StandardError=file:/root/result.log
[Install]
WantedBy=multi-user.target
EOF
ln -s /etc/systemd/system/zunda-systemd-check.service "$root/etc/systemd/system/multi-user.target.wants/"
# --register=no --keep-unit: the host need not run systemd (no machined, no scope units).
timeout 300 systemd-nspawn -q --register=no --keep-unit -D "$root" -b --console=pipe >"$tmp/boot.log" 2>&1
cp "$root/root/result.log" "$tmp/result.log" 2>/dev/null || { echo "the container wrote no result; see $tmp/boot.log"; exit 1; }
grep -E '^(ok|FAILED):' "$tmp/result.log"
! grep -q '^FAILED:' "$tmp/result.log" && grep -q '^ok: both timers' "$tmp/result.log"
