#!/usr/bin/env bash
# Sets everything up on a fresh Debian 12 machine, builds Quendril and plays the
# default pattern headless, printing the notes with their sample times.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

if [ "${QUENDRIL_SKIP_DEPS:-0}" != 1 ]; then scripts/install-deps.sh; fi
scripts/build.sh build/release -DCMAKE_BUILD_TYPE=Release
build/release/tools/demo/quendril_demo "$@"
