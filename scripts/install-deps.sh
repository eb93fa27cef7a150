#!/usr/bin/env bash
# Installs what building, running and testing the terminal need (Debian 12, as root).
# libssl3 is the OpenSSL that Qt Network's TLS backend loads for LINK_KEY.
# libnova and libmosquitto are the court lights' sun and broker client; the
# mosquitto broker is what their tests publish to (on loopback, ports of their own).
# Qt HTTP Server serves the live board page, and Chromium shows it in the browser test.
# Qt Charts and Svg draw the usage report's charts (the Charts CMake package needs Qt OpenGL's).
# pcsc-lite reads contactless cards (CARD_READER=PCSC); the tests run their
# own pcscd with the virtual reader driver and a card on the vsmartcard
# emulator, in a namespace of their own (unshare, ip).
set -euo pipefail
packages=(
  build-essential cmake pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-multimedia-dev libqt6multimedia6 libgl-dev
  qt6-httpserver-dev qt6-websockets-dev chromium
  qt6-charts-dev qt6-svg-dev libqt6opengl6-dev
  libssl3
  libnova-dev libmosquitto-dev mosquitto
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
