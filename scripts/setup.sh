#!/usr/bin/env bash
# Installs every system package needed to build, run and test T4-A Rivo on Debian 12.
# Idempotent: when everything is present it only checks and returns.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config
  juce-modules-source
  # libcurl4-gnutls-dev also gives libcurl.so, the name JUCE opens at the first web request.
  libasound2-dev libcurl4-gnutls-dev libfreetype-dev libfontconfig1-dev
  libx11-dev libxcb1-dev libxext-dev libxinerama-dev libxrandr-dev libxcursor-dev libxcomposite-dev
  libgl-dev libgtk-3-dev libwebkit2gtk-4.0-dev libjpeg-dev libpng-dev zlib1g-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev libpugixml-dev
  xvfb xauth fonts-dejavu-core xdotool zenity
  # Heap profiles (scripts/heap-profile.sh).
  heaptrack
  python3
  dpkg-dev
  # The compiler of the native builds (scripts/generator.sh) and of the sanitized one.
  clang libclang-rt-dev
  # The printable sheet: PNG and PDF drawn with cairo.
  libcairo2-dev
  # The stored settings, inflated.
  libdeflate-dev
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
