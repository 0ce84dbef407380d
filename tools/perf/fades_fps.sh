#!/usr/bin/env bash
# Frames per second during scene changes under their fade to black, in a real window under Xvfb,
# on two cores with llvmpipe on two threads (the program, llvmpipe's threads and the X server on
# the same two: TP_CORES, default 0,1): every frame drawn whole (TP_DAMAGE=0), then only what
# changed drawn again (the default), back to back, in a 1024x768 window (other sizes lay the
# option boards out differently, and the script's taps are for this one). Prints each fade's line
# (6 of the menu and the level board, 3 of the jigsaw's option board to another piece count) and
# the median of each kind. TP_EXE picks another build.
#   tools/perf/fades_fps.sh
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
exe="${TP_EXE:-$here/../../build/bin/tinypuzzles}"
exe="$(cd "$(dirname "$exe")" && pwd)/$(basename "$exe")"  # the runs start in a folder of their own
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}" XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$work}"
cores="${TP_CORES:-0,1}"
median() { sort -n | awk '{v[NR] = $1} END {print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2)}'; }
size=1024x768
for damage in 0 1; do
    label="$size $([ $damage = 1 ] && echo "only what changed" || echo "every frame whole")"
    (cd "$work" && rm -rf data && TP_DAMAGE=$damage LP_NUM_THREADS=2 \
        taskset -c "$cores" xvfb-run -a -s "-screen 0 2048x1200x24" \
        "$exe" --window "$size" --seed 1 --data-dir data --script "$here/fades_fps.txt" 2>&1 |
        grep '^fps:' | awk 'NR % 2 == 0') > "$work/fades"
    [ "$(wc -l < "$work/fades")" = 9 ] && [ "$(tail -3 "$work/fades" | grep -c Play_L3)" = 3 ] ||
        { echo "$label: not 9 fades, the last 3 in the jigsaw"; cat "$work/fades"; exit 1; }
    sed "s/^/$label: /" "$work/fades"
    echo "$label: median, menu and level board: $(head -6 "$work/fades" | awk '{print $3}' | median)," \
        "the jigsaw's option board: $(tail -3 "$work/fades" | awk '{print $3}' | median)"
done
