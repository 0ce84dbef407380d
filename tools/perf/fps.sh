#!/usr/bin/env bash
# Frames per second of the 25-piece jigsaw mid-drag in a real window under Xvfb, on two cores
# with llvmpipe on two threads: every frame drawn whole (TP_DAMAGE=0) and only what changed
# drawn again (the default), back to back, at each window size given (default 1024x768 and
# 1920x1080). The program, llvmpipe's threads and the X server all run on the same two cores
# (TP_CORES, default 0,1). TP_FILL_SAVING=0 in the environment turns the fill saving off in both.
#   tools/perf/fps.sh [WxH ...]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
exe="${TP_EXE:-$here/../../build/bin/tinypuzzles}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}" XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$work}"
cores="${TP_CORES:-0,1}"
[ $# -gt 0 ] || set -- 1024x768 1920x1080
for size in "$@"; do
    script="$here/jigsaw25_fps.txt"
    [ -f "$here/jigsaw25_fps_$size.txt" ] && script="$here/jigsaw25_fps_$size.txt"
    for damage in 0 1; do
        rate=$(cd "$work" && rm -rf data && TP_DAMAGE=$damage LP_NUM_THREADS=2 \
            taskset -c "$cores" xvfb-run -a -s "-screen 0 2048x1200x24" \
            "$exe" --window "$size" --seed 1 --data-dir data --script "$script" 2>&1 |
            grep '^fps:' | tail -1)
        case "$rate" in *Play_L3*) ;; *) rate="not in the jigsaw: $rate" ;; esac
        echo "$size $([ $damage = 1 ] && echo "only what changed" || echo "every frame whole"): $rate"
    done
done
