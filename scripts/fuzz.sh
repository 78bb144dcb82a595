#!/usr/bin/env bash
# Builds a libFuzzer target with Clang, AddressSanitizer and UBSan, and runs it
# for a while:
#   scripts/fuzz.sh [target] [seconds] [more libFuzzer options...]
# target: "parsing" (the state readers and the preparation of a load, no
# processor), "playing" (host sessions with the processor) or "state" (state
# chunks given to a processor); "parsing" by default, for 60 seconds. Each
# target's corpus grows in build/fuzz/corpus-<target>; crashes and the inputs
# that caused them land in build/fuzz/findings-<target>. Set FUZZ_JOBS to run
# several processes of the target side by side.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
target=${1:-parsing}
seconds=${2:-60}
shift $(( $# < 2 ? $# : 2 ))

case "$target" in
  parsing|playing|state) ;;
  *) echo "unknown target '$target': parsing, playing or state" >&2; exit 2 ;;
esac

CC=clang-14 CXX=clang++-14 cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQUENDRIL_SANITIZERS=address,undefined,fuzzer-no-link > /dev/null
cmake --build build/fuzz --parallel "$(nproc)" --target "quendril_${target}_fuzzer"

corpus=build/fuzz/corpus-$target
findings=build/fuzz/findings-$target
mkdir -p "$corpus" "$findings"
options=(-max_total_time="$seconds" -timeout=20 -rss_limit_mb=4096 -artifact_prefix="$findings/")

case "$target" in
  parsing|state)
    cp tools/host/presets/Demo.qdx tools/fuzz/seeds/state/* "$corpus/"
    options+=(-max_len=8192 -dict=tools/fuzz/state.dict) ;;
  playing)
    cp tools/fuzz/seeds/playing/* "$corpus/"
    options+=(-max_len=4096) ;;
esac

if [ "${FUZZ_JOBS:-1}" -gt 1 ]; then
  options+=(-jobs="$FUZZ_JOBS" -workers="$FUZZ_JOBS")
fi

ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
  "build/fuzz/tools/fuzz/quendril_${target}_fuzzer" "${options[@]}" "$@" "$corpus"
