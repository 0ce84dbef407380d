#!/usr/bin/env bash
# Memory soak: random play (--monkey) over every scene for SECONDS of game time, headless or in a
# window under Xvfb, with the resident memory of the process sampled twice a second. Prints the
# peak, the memory when the first quarter of the run (the warm-up) ends, at the end, and the
# growth after warm-up; the samples go to soak-MODE-SEED.csv (wall seconds, resident kB).
#   tools/perf/soak.sh headless 86400 [SEED]     24 h of game time
#   tools/perf/soak.sh window 1800 [SEED]        30 min of game time, drawn in a 1024x768 window
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
exe="${TP_EXE:-$here/../../build/bin/tinypuzzles}"
mode="${1:-headless}"
seconds="${2:-600}"
seed="${3:-1}"
size="${TP_WINDOW:-1024x768}"
out="$PWD/soak-$mode-$seed.csv"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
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
echo "seconds,rss_kb" >"$out"
while [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; do
    rss=$(awk '/^VmRSS/ {print $2}' "/proc/$pid/status" 2>/dev/null || true)
    [ -n "$rss" ] && echo "$(echo "$(date +%s.%N) - $start" | bc),$rss" >>"$out"
    sleep 0.5
done
wait "$runner" || echo "the run failed: $(tail -3 log.txt)"
awk -F, 'NR > 1 { t[NR] = $1; r[NR] = $2; n = NR; if ($2 > peak) peak = $2 }
    END {
        if (n < 3) { print "too few samples"; exit 1 }
        for (i = 2; i <= n && t[i] < t[n] / 4; i++) warm = r[i]
        if (!warm) warm = r[2]
        printf "samples %d over %.0f s wall; peak %.1f MB; after warm-up %.1f MB; end %.1f MB; growth after warm-up %+.1f %%\n",
            n - 1, t[n], peak / 1024, warm / 1024, r[n] / 1024, 100 * (r[n] - warm) / warm
    }' "$out"
