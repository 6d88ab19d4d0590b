#!/usr/bin/env bash
# Installs the Debian packages the game needs to build, run and test.
# Idempotent: does nothing when every package is present, and only runs
# `apt-get update` when something has to be installed.
set -euo pipefail

packages=(
  build-essential cmake pkg-config ninja-build time
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev
  nlohmann-json3-dev libspdlog-dev libfmt-dev libcli11-dev libtweeny-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libbox2d-dev librecast-dev
  libcurl4-openssl-dev libcpp-httplib-dev
  fonts-wqy-microhei
  libx11-dev xvfb xdotool
  clang libclang-rt-dev  # the fuzz targets (libFuzzer) and the clang build
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
