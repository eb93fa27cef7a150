#!/usr/bin/env bash
# Installs what building, running and testing the terminal need (Debian 12, as root).
# libssl3 is the OpenSSL that Qt Network's TLS backend loads for LINK_KEY.
# pcsc-lite reads contactless cards (CARD_READER=PCSC); the tests run their
# own pcscd with the virtual reader driver and a card on the vsmartcard
# emulator, in a namespace of their own (unshare, ip).
set -euo pipefail
packages=(
  build-essential cmake pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-multimedia-dev libqt6multimedia6 libgl-dev
  libssl3
  libpcsclite-dev pcscd vsmartcard-vpcd vsmartcard-vpicc python3-virtualsmartcard iproute2
  libgtest-dev googletest libbenchmark-dev
  clang libclang-rt-14-dev
  fonts-liberation2 fonts-dejavu-core
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
