#!/usr/bin/env bash
# Installs the dependencies, builds everything and runs the whole test suite:
# the Release build (unit tests, plug-in modules through the headless host) and
# the engine, processor and editor tests again under AddressSanitizer and UBSan.
# The editor tests start a virtual X server (Xvfb) of their own per test
# process and click with real pointer events (xdotool).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

if [ "${QUENDRIL_SKIP_DEPS:-0}" != 1 ]; then scripts/install-deps.sh; fi

jobs=$(nproc)
scripts/build.sh build/release -DCMAKE_BUILD_TYPE=Release
(cd build/release && ctest --output-on-failure --parallel "$jobs")

scripts/build.sh build/asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUENDRIL_SANITIZERS=address,undefined
(cd build/asan && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
   ctest --output-on-failure --parallel "$jobs")
