#!/usr/bin/env bash
# Blended pixels per frame, counted on the GPU, in every scene and state the tour takes a picture
# of (headless, seed 1): the splash, the menu and its boards, the gate, the level board, each
# picker, each game waiting, mid-play with a piece held and celebrating, the game over, and scene
# changes under their fade. Prints one line per picture, then the largest. Each line has two
# figures: the whole list drawn once, and the frame as the GPU draws it through the kept frame
# after the frame before it (only what changed, then the copy, unblended, then the fade over it).
#   tools/perf/overdraw.sh [WxH] [DIR]    TP_FILL_SAVING=0 counts the plain way (every picture
#                                         whole); DIR keeps the pictures and their index.html
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
exe="${TP_EXE:-$here/../../build/bin/tinypuzzles}"
size="${1:-1024x768}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
shots="${2:-$work/shots}"
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}" XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$work}"
"$exe" --headless --window "$size" --seed 1 --tour "$shots" > "$work/log" 2>&1 ||
    { tail -5 "$work/log"; exit 1; }
grep '^overdraw:' "$work/log" | sed 's/ (counted on the GPU)//'
grep '^overdraw:' "$work/log" | sort -k3 -n | tail -1 | awk '{print "largest:", $3, "screens,", $2}'
grep '^overdraw:.*as drawn: [0-9]' "$work/log" | sed 's/.*overdraw: \([^ ]*\) .*as drawn: \([0-9.]*\) .*/\2 \1/' |
    sort -n | tail -1 | awk '{print "largest as drawn:", $1, "screens blended,", $2}'
