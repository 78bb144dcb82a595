#!/usr/bin/env bash
# Plays the built modules in Ardour's headless session (Debian's `ardour`
# package: apt-get install --no-install-recommends ardour) and has Ardour flip a
# solo while Mute A's automation is in Write, Touch, Latch and Off: prints what
# Ardour recorded of the exclusivity rule's answer, and fails unless Ardour
# survived every run and, in Write, recorded an "on" point for each solo-on.
#   scripts/ardour-mute-solo.sh [build directory, default build/release]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/release}
artefacts=$build/plugin/Quendril_artefacts/Release
# The modules in folders of their own, where Ardour finds them; Ardour keeps
# what its scanners found of them in the user's cache.
plugins=$build/ardour-plugins
sessions=$(mktemp -d)
trap 'rm -rf "$sessions"' EXIT

rm -rf "$plugins"
mkdir -p "$plugins/vst3" "$plugins/vst"
cp -R "$artefacts/VST3/QUENDRIL.vst3" "$plugins/vst3/"
cp "$artefacts/VST/QUENDRIL.so" "$plugins/vst/"
export VST3_PATH=$plugins/vst3 LXVST_PATH=$plugins/vst

# Ardour's session reads the scanners' cache only, and only a cache written
# later than the module (to the second).
find "$plugins" -type f -exec touch -d '1 minute ago' {} +
LD_LIBRARY_PATH=/usr/lib/ardour7 /usr/lib/ardour7/ardour-vst3-scanner -f -q "$plugins/vst3/QUENDRIL.vst3"
LD_LIBRARY_PATH=/usr/lib/ardour7 /usr/lib/ardour7/ardour-vst-scanner -f -q "$plugins/vst/QUENDRIL.so"

status=0
for format in VST3 LXVST; do
  for automation in Write Touch Latch Off; do
    line=$(QUENDRIL_FORMAT=$format QUENDRIL_AUTOMATION=$automation QUENDRIL_SESSION=$sessions/$format-$automation \
             ardour7-lua "$root/tools/ardour/mute-solo-automation.lua" 2>/dev/null | grep "Mute A's automation") || {
      echo "$format $automation: Ardour did not finish"; status=1; continue; }
    echo "$line"
    if [ "$automation" = Write ] && ! [[ "$line" =~ answered\ 6\ of\ 6.*\ ([3-9]|[1-9][0-9]+)\ on$ ]]; then status=1; fi
  done
done
exit $status
