#!/usr/bin/env bash
# Sets everything up on a fresh Debian 12 machine, builds Quendril, plays the
# default pattern through the engine headless, installs the VST3 and VST2
# modules where Linux hosts look for them (~/.vst3, ~/.vst), plays a short
# demo through the installed VST3 module with the headless host, printing the
# notes with their sample times, and shows the module's editor (on a machine
# without a display, writes a picture of it instead).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

if [ "${QUENDRIL_SKIP_DEPS:-0}" != 1 ]; then scripts/install-deps.sh; fi
scripts/build.sh build/release -DCMAKE_BUILD_TYPE=Release
build/release/tools/demo/quendril_demo "$@"

artefacts=build/release/plugin/Quendril_artefacts/Release
mkdir -p "$HOME/.vst3" "$HOME/.vst"
rm -rf "$HOME/.vst3/QUENDRIL.vst3"
cp -R "$artefacts/VST3/QUENDRIL.vst3" "$HOME/.vst3/"
cp "$artefacts/VST/QUENDRIL.so" "$HOME/.vst/QUENDRIL.so"
echo
echo "Installed $HOME/.vst3/QUENDRIL.vst3 and $HOME/.vst/QUENDRIL.so"
echo

host=build/release/tools/host/quendril_host_artefacts/Release/quendril_host
"$host" --module "$HOME/.vst3/QUENDRIL.vst3" --preset tools/host/presets/Demo.qdx --bars 2 --require-notes
if [ -n "${DISPLAY:-}" ]; then "$host" --module "$HOME/.vst3/QUENDRIL.vst3" --preset tools/host/presets/Demo.qdx --bars 0.25 --editor; else xvfb-run -a -s "-screen 0 1920x1200x24" "$host" --module "$HOME/.vst3/QUENDRIL.vst3" --preset tools/host/presets/Demo.qdx --bars 0.25 --screenshot build/editor.png; fi
