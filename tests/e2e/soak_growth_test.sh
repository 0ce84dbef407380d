#!/usr/bin/env bash
# The soak's growth figures on made-up samples: a change in the mix of scenes is not growth, a
# rise within every scene is, and the samples of the way out do not count.
#   soak_growth_test.sh tools/perf/soak_growth.awk
set -euo pipefail
script="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
failed=0

# samples FILE AWK-EXPRESSION: one sample a second for 1000 s, rss and scene set by the
# expression from t.
samples() {
    awk "BEGIN { print \"seconds,rss_kb,scene\"; for (t = 0; t <= 1000; t++) { $2; printf \"%d,%d,%s\\n\", t, rss, scene } }" >"$1"
}

check() {  # NAME PLAYEND CSV PATTERN...
    local name="$1" playend="$2" csv="$3"
    shift 3
    local out
    out=$(awk -F, -v playend="$playend" -f "$script" "$csv")
    for want in "$@"; do
        if ! grep -qF -- "$want" <<<"$out"; then
            echo "FAIL $name: no \"$want\" in:"
            echo "$out"
            failed=1
        fi
    done
}

# Early mostly the small scene A, late mostly the larger B; neither grows.
samples "$dir/mix.csv" 'b = t % 10 < (t < 500 ? 2 : 8); scene = b ? "B" : "A"; rss = b ? 110000 : 100000'
check "a change of scenes" 0 "$dir/mix.csv" \
    "growth after warm-up +10.0 %" "within scenes: +0.0 % (+0.0 MB over" \
    "A                   97.7 ->    97.7 MB (+0.0 %)"

# Both scenes rise by 2 kB a second: 1500 kB over the 750 s after warm-up.
samples "$dir/rise.csv" 'b = t % 10 < (t < 500 ? 2 : 8); scene = b ? "B" : "A"; rss = (b ? 110000 : 100000) + 2 * t'
check "a rise in every scene" 0 "$dir/rise.csv" "(+1.5 MB over 750 s wall;"

# The same, then the way out: ten samples far lower after the game's last line.
cp "$dir/rise.csv" "$dir/exit.csv"
for t in $(seq 1001 1010); do echo "$t,40000,B" >>"$dir/exit.csv"; done
check "the way out" 1000.5 "$dir/exit.csv" "(+1.5 MB over 750 s wall;" "end 109.4 MB"

# Samples before the first scene is known are left out of the trend.
samples "$dir/start.csv" 'scene = t < 300 ? "-" : "A"; rss = t < 300 ? 50000 : 100000'
check "before the first scene" 0 "$dir/start.csv" "within scenes: +0.0 %" "701 samples in 1 scenes"

exit "$failed"
