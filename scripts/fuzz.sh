#!/usr/bin/env bash
# Builds the libFuzzer target over state chunks and state text with Clang,
# AddressSanitizer and UBSan, and runs it for a while: scripts/fuzz.sh [seconds]
# (60 by default). Its corpus grows in build/fuzz/corpus from the demo preset.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
seconds=${1:-60}

export CCACHE_SLOPPINESS=time_macros
CC=clang-14 CXX=clang++-14 cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQUENDRIL_SANITIZERS=address,undefined,fuzzer-no-link
cmake --build build/fuzz --parallel "$(nproc)" --target quendril_state_fuzzer

mkdir -p build/fuzz/corpus
cp tools/host/presets/Demo.qdx build/fuzz/corpus/
ASAN_OPTIONS=detect_leaks=0 build/fuzz/tools/fuzz/quendril_state_fuzzer -max_total_time="$seconds" \
  -max_len=262144 -timeout=10 build/fuzz/corpus
