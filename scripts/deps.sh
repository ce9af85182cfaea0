#!/usr/bin/env bash
# Installs the Debian packages the build needs, when any is missing. Runs apt-get as root, or
# through sudo for other users. Usage: scripts/deps.sh [extra-package ...]
set -euo pipefail

packages=(cmake ninja-build ccache g++ lld pkg-config
          qt6-base-dev libqt6sql6-sqlite libqt6svg6 libssl-dev
          libgtest-dev libgmock-dev googletest libbenchmark-dev "$@")

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
