#!/usr/bin/env bash
# Installs what the benchmarks need beyond the build and test packages: peer
# plug-ins of the same framework that quendril_idle_bench compares against.
set -euo pipefail

packages=(iem-plugin-suite-vst)

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi

"${sudo_cmd[@]}" apt-get update
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y "${packages[@]}"
