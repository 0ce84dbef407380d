#!/usr/bin/env bash
# Blended pixels per frame, counted on the GPU, in the scenes of tools/perf (seed 1, headless).
#   tools/perf/overdraw.sh [WxH]          TP_FILL_SAVING=0 counts the plain way (every picture whole)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
exe="${TP_EXE:-$here/../../build/bin/tinypuzzles}"
size="${1:-1024x768}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}" XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$work}"
for scene in menu picker jigsaw25_drag celebration; do
    (cd "$work" && rm -rf data && "$exe" --headless --window "$size" --seed 1 --data-dir data \
        --script "$here/$scene.txt" 2>&1 | grep '^overdraw:')
done
