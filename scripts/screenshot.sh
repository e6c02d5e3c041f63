#!/bin/sh
# Starts qmap on a virtual screen, waits for its window and takes a picture of the screen.
# Usage: scripts/screenshot.sh [build folder] [picture]   (defaults: build, out.png)
set -eu
build=${1:-build}
picture=${2:-out.png}
display=:99

Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$qmap" "$xvfb" 2>/dev/null || true' EXIT
qmap=
for _ in $(seq 50); do
    DISPLAY=$display xdpyinfo >/dev/null 2>&1 && break
    sleep 0.1
done

export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
DISPLAY=$display QT_QPA_PLATFORM=xcb "$build/qmap" &
qmap=$!
window=
for _ in $(seq 100); do
    window=$(DISPLAY=$display xdotool search --name "Quillmap" 2>/dev/null | head -n 1) || true
    [ -n "$window" ] && break
    sleep 0.1
done
if [ -z "$window" ]; then
    echo "qmap showed no window" >&2
    exit 1
fi
sleep 1   # let it paint
DISPLAY=$display import -window root "$picture"
echo "$picture"
