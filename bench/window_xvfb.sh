#!/usr/bin/env bash
# The window on a real X server against velmora-cli, without and with the accessibility bridge.
# bench/window_vs_cli.sh times the offscreen window, which paints nothing and announces nothing
# to assistive technology; here the same driver runs on Xvfb through the xcb platform, once
# with no bridge and once with Qt's AT-SPI bridge connected to a private accessibility bus, as
# it is for every screen-reader user and on desktops that keep that bus enabled.
#   bench/window_xvfb.sh                 # 40 clips, 3 pairs per case, target MP3
#   CLIPS=20 REPS=5 bench/window_xvfb.sh
# Needs Xvfb (Debian: xvfb), dbus-run-session and dbus-send (dbus-daemon, dbus-bin) and the AT-SPI
# bus (at-spi2-core).
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
for tool in Xvfb dbus-run-session; do
    command -v "$tool" >/dev/null || { echo "missing $tool (Debian: xvfb, dbus-daemon)" >&2; exit 2; }
done
[ -x /usr/libexec/at-spi-bus-launcher ] || { echo "missing the AT-SPI bus (Debian: at-spi2-core)" >&2; exit 2; }

fdfile=$(mktemp)
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$fdfile" >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true; rm -f "$fdfile"' EXIT
for _ in $(seq 1 50); do [ -s "$fdfile" ] && break; sleep 0.1; done
export DISPLAY=:$(head -n1 "$fdfile")
export VELMORA_BENCH_PLATFORM=xcb
export REPS=${REPS:-3}

# Each case has its own session bus with the AT-SPI bus on it, as a desktop has, so nothing of
# the real desktop (or of the other case) answers. Qt connects its bridge only to a bus that is
# already there, and then only for a screen reader or when told to always.
with_accessibility_bus() {
    dbus-run-session -- bash -c '
        /usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
        launcher=$!
        for _ in $(seq 1 50); do
            dbus-send --session --print-reply --dest=org.freedesktop.DBus / \
                org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q true && break
            sleep 0.1
        done
        "$@"; status=$?
        kill $launcher 2>/dev/null
        exit $status' with_accessibility_bus "$@"
}

echo "### Xvfb, accessibility bus present, bridge off"
(unset QT_LINUX_ACCESSIBILITY_ALWAYS_ON; export EXPECT_A11Y=0; with_accessibility_bus "$here/window_vs_cli.sh")
echo "### Xvfb, accessibility bridge active"
(export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 EXPECT_A11Y=1; with_accessibility_bus "$here/window_vs_cli.sh")
