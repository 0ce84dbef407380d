#!/usr/bin/env bash
# Memory soak: random play (--monkey) over every scene for SECONDS of game time, headless or in a
# window under Xvfb, with the resident memory of the process sampled twice a second. Prints the
# peak, the memory when the first quarter of the run (the warm-up) ends, at the end, and the
# growth after warm-up, both from those two samples and as the trend within scenes over every
# sample after warm-up (soak_growth.awk says why); the samples go to soak-MODE-SEED.csv (wall
# seconds, resident kB, the running scene). The game's own log (with a "[memory]" line at every
# change of scene: textures, decoded sounds and the C heap in MB) goes to soak-MODE-SEED.log,
# and /proc/PID/smaps at the peak to soak-MODE-SEED-peak.smaps, summed by mapping at the end.
#   tools/perf/soak.sh headless 86400 [SEED]     24 h of game time
#   tools/perf/soak.sh window 1800 [SEED]        30 min of game time, drawn in a 1024x768 window
# TP_SOAK_WALL=N stops the game after N s of wall time (it ends as on a quit) if its game time has
# not run out by then: a window frame takes longer than a frame of game time on slow cores, so
# "30 minutes of play in a window" is TP_SOAK_WALL=1800 with more game seconds than that.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
exe="${TP_EXE:-$here/../../build/bin/tinypuzzles}"
mode="${1:-headless}"
seconds="${2:-600}"
seed="${3:-1}"
size="${TP_WINDOW:-1024x768}"
out="$PWD/soak-$mode-$seed.csv"
gamelog="$PWD/soak-$mode-$seed.log"
peaksmaps="$PWD/soak-$mode-$seed-peak.smaps"
work="$(mktemp -d)"
trap 'cp "$work/log.txt" "$gamelog" 2>/dev/null; rm -rf "$work"' EXIT
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}" XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$work}"
cd "$work"
args=(--window "$size" --seed "$seed" --data-dir data --monkey "$seconds")
if [ "$mode" = headless ]; then
    "$exe" --headless "${args[@]}" >log.txt 2>&1 &
else
    xvfb-run -a -s "-screen 0 2048x1200x24" "$exe" "${args[@]}" >log.txt 2>&1 &
fi
runner=$!
# The game itself (under xvfb-run it is a grandchild).
pid=""
for _ in $(seq 100); do
    pid=$(pgrep -n -f -- "^$exe .*--seed $seed --data-dir data --monkey $seconds" || true)
    [ -n "$pid" ] && break
    sleep 0.1
done
start=$(date +%s.%N)
raw="$work/samples.txt"
: >"$raw"
peak=0
wall="${TP_SOAK_WALL:-}"
stopped=""
while [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; do
    if [ -n "$wall" ] && [ -z "$stopped" ] && [ "$(date +%s)" -ge "$(("${start%.*}" + wall))" ]; then
        kill -TERM "$pid" 2>/dev/null || true
        stopped=1
    fi
    rss=$(awk '/^VmRSS/ {print $2}' "/proc/$pid/status" 2>/dev/null || true)
    if [ -n "$rss" ]; then
        echo "$(date +%s.%N) $rss" >>"$raw"
        # A copy of the mappings at each new peak (by 256 kB or more: few copies once it settles).
        if [ "$rss" -gt $((peak + 256)) ] && cp "/proc/$pid/smaps" "$work/smaps" 2>/dev/null; then
            peak=$rss
            mv "$work/smaps" "$peaksmaps"
        fi
    fi
    sleep 0.5
done
if [ -n "$stopped" ]; then
    wait "$runner" || true
    echo "stopped after $wall s of wall time: $(grep '^\[monkey\] stopped' log.txt || echo 'no word from the game')"
else
    wait "$runner" || echo "the run failed: $(tail -3 log.txt)"
fi
# Each sample with the scene running then (the game's last "[memory] WALL GAMETIME SCENE" line
# before it).
echo "seconds,rss_kb,scene" >"$out"
awk -v start="$start" 'FNR == NR { if ($1 == "[memory]") { n++; t[n] = $2; s[n] = $4 } next }
    { while (i < n && t[i + 1] <= $1) i++
      printf "%.3f,%d,%s\n", $1 - start, $2, i ? s[i] : "-" }' log.txt "$raw" >>"$out"
# The end is the last sample taken while the game still played (its last "[memory]" line): the
# samples after it are the program freeing everything on its way out.
playend=$(awk -v start="$start" '$1 == "[memory]" { t = $2 - start } END { print t + 0 }' log.txt)
awk -F, -v playend="$playend" -f "$here/soak_growth.awk" "$out"
grep '^\[memory\]' log.txt | tail -1 | sed 's/^/last: /' || true
if [ -f "$peaksmaps" ]; then
    echo "resident at the peak by mapping (MB, from $(basename "$peaksmaps")):"
    awk -f "$here/smaps_sum.awk" "$peaksmaps"
fi
