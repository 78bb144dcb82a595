#!/usr/bin/env bash
# Installs everything Quendril needs to build and test on Debian 12.
set -euo pipefail

packages=(
  juce-modules-source fst-dev pkg-config cmake ninja-build patch g++ clang-14 libclang-rt-14-dev
  libgtest-dev libgmock-dev libbenchmark-dev ccache xvfb xauth xdotool openbox fluxbox libx11-dev python3 python3-mido
  fonts-open-sans
)

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi

"${sudo_cmd[@]}" apt-get update
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y "${packages[@]}"
