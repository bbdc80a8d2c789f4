#!/usr/bin/env bash
# Installs every Debian package that building, running and testing the game needs.
# Safe to run again: packages already present are left alone.
set -euo pipefail

packages=(
  build-essential cmake pkg-config g++ clang-format
  libsdl2-dev libsdl2-mixer-dev libcairo2-dev libpango1.0-dev libfontconfig-dev
  libstb-dev libsodium-dev libjpeg62-turbo-dev zlib1g-dev
  libgtest-dev googletest libbenchmark-dev python3 locales
  fonts-dejavu-core
  libx11-dev xvfb xauth xdotool x11-utils weston openbox imagemagick desktop-file-utils appstream
  dpkg-dev debhelper lintian
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
