#!/usr/bin/env bash
# Builds the program and starts qmap on the desktop. Arguments are passed to qmap
# (the storage arena's block size and block count, for instance "51200 100").
set -euo pipefail
root="$(cd "$(dirname "$0")" && pwd)"
build="${QMAP_BUILD_DIR:-$root/build}"
"$root/scripts/build.sh"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: qmap needs a desktop session." >&2
  echo "To run it on a virtual screen instead:" >&2
  echo "  Xvfb :99 -screen 0 1280x1024x24 & DISPLAY=:99 $0 $*" >&2
  exit 1
fi
exec "$build/qmap" "$@"
