#!/usr/bin/env bash
# Builds the processor and editor tests under ThreadSanitizer, the framework
# instrumented too, and runs the tests of state calls made from a host's own
# thread while the message thread edits (with the editor open) and the audio
# thread plays. Kept out of CI: the instrumented framework alone takes minutes
# to build on a small machine.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

cmake -S . -B build/tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUENDRIL_SANITIZERS=thread
cmake --build build/tsan --parallel "$(nproc)" --target quendril_processor_tests quendril_editor_tests
TSAN_OPTIONS="halt_on_error=1" build/tsan/tests/processor/quendril_processor_tests --gtest_filter='StateThreads.*'
TSAN_OPTIONS="halt_on_error=1" build/tsan/tests/ui/editor/quendril_editor_tests \
  --gtest_filter='EditorThreads.*:EditorWindow.FollowsAStateRestoredFromAHostThread'
