#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the tests and the window sessions need.
# Does nothing when they are all present; needs root to install.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev qt6-svg-dev libgl-dev
  fontconfig fonts-dejavu-core fonts-liberation2
  xvfb xauth xdotool x11-utils imagemagick poppler-utils libx11-dev libxfixes-dev
  clang libclang-rt-14-dev
  libdxflib-dev python3-ezdxf
  shared-mime-info desktop-file-utils xdg-utils libfile-mimeinfo-perl file dpkg-dev
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
  echo "Missing packages: ${missing[*]}" >&2
  echo "Install them with: sudo apt-get install ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
apt-get -o DPkg::Lock::Timeout=600 update -qq
apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends "${missing[@]}"
