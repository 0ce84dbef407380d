#!/usr/bin/env bash
# Start-up to the first presented frame in a 1024x768 window under Xvfb, stage by stage: the
# median of RUNS runs (default 31) of each VARIANT, the variants taken in turn. A variant is a
# list of environment assignments ("TP_PREFETCH=0"; TP_EXE=PATH runs another build), "-" for
# none (the default).
#   tools/perf/startup.sh [RUNS] [VARIANT ...]
#
# The dynamic loading is set aside: the libraries a window session maps (found by a first run)
# are preloaded with LD_PRELOAD, so the dynamic loader maps and relocates them before main; the
# time before main is still shown as a stage of its own. TP_PRELOAD=0 preloads nothing.
#
# The game runs on TP_CORES (default 2,3) with llvmpipe on as many threads; one Xvfb server,
# started once for all the runs, on TP_XVFB_CORE (default 4). Keep those cores quiet.
#
# Every run is a first launch (a new data folder: the settings file is written before the first
# frame); TP_FIRST_LAUNCH=0 keeps the folder a first run made, as every later launch finds it.
#
# A desktop session has a session bus, and so do these runs: one private bus, started with the
# X server (TP_SESSION_BUS=0: none, as on a bare test machine, where the bus library forks to
# look for a bus launcher while SDL's video starts, some 6 ms).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
exe="${TP_EXE:-$here/../../build/bin/tinypuzzles}"
runs="${1:-31}"
shift || true
[ $# -gt 0 ] || set -- -
cores="${TP_CORES:-2,3}"
threads=$(($(tr -cd , <<<"$cores" | wc -c) + 1))
case "$cores" in *-*) threads="${LP_NUM_THREADS:-2}" ;; esac
work="$(mktemp -d)"
xvfb=""
bus=""
cleanup() {
    [ -n "$bus" ] && kill "$bus" 2>/dev/null
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}" XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$work}"
echo "wait 0.0166" >"$work/one.txt"

# A display number no one uses.
display=99
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do
    display=$((display + 1))
done
taskset -c "${TP_XVFB_CORE:-4}" Xvfb ":$display" -screen 0 2048x1200x24 -nolisten tcp \
    >"$work/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 100); do
    [ -e "/tmp/.X11-unix/X$display" ] && break
    sleep 0.05
done
export DISPLAY=":$display"
if [ "${TP_SESSION_BUS:-1}" != 0 ]; then
    command -v dbus-daemon >/dev/null || {
        echo "startup.sh: no dbus-daemon (tools/setup/deps.sh installs it; TP_SESSION_BUS=0 runs without)" >&2
        exit 1
    }
    read -r address bus < <(taskset -c "${TP_XVFB_CORE:-4}" dbus-daemon --session --fork \
        --print-address=1 --print-pid=1 | paste -sd' ')
    export DBUS_SESSION_BUS_ADDRESS="$address"
else
    unset DBUS_SESSION_BUS_ADDRESS
fi

run() { # variant, log file[, more environment]
    local -a vars=()
    [ "$1" = - ] || read -r -a vars <<<"$1"
    local program="$exe"
    for a in ${vars[@]+"${vars[@]}"}; do
        case "$a" in TP_EXE=*) program="${a#TP_EXE=}" ;; esac
    done
    (cd "$work" && { [ "${TP_FIRST_LAUNCH:-1}" = 0 ] || rm -rf data; } &&
        env ${vars[@]+"${vars[@]}"} "${@:3}" LP_NUM_THREADS="$threads" \
            TP_STARTUP_LOG=1 TP_STARTUP_EXEC="$EPOCHREALTIME" \
            taskset -c "$cores" "$program" --window 1024x768 --seed 1 --data-dir data \
            --script one.txt) >"$2" 2>&1 || {
        echo "startup.sh: the run failed:" >&2
        cat "$2" >&2
        exit 1
    }
}

preload=""
if [ "${TP_PRELOAD:-1}" != 0 ]; then
    # Every shared object a window session of any variant opens, in the order the loader
    # reports them.
    for variant in "$@"; do
        run "$variant" /dev/null LD_DEBUG=libs LD_DEBUG_OUTPUT="$work/ld"
    done
    preload=$(cat "$work"/ld.* | sed -n 's/.*calling init: \(\/.*\)$/\1/p' |
        awk '!seen[$0]++' | grep -v -e '/libc\.so' -e '/ld-linux' | paste -sd:)
    rm -f "$work"/ld.*
    echo "preloaded: $(tr : '\n' <<<"$preload" | wc -l) libraries"
fi
echo "game on cores $cores (LP_NUM_THREADS=$threads), Xvfb :$display on core ${TP_XVFB_CORE:-4}," \
    "session bus: $([ -n "$bus" ] && echo "yes" || echo "none")," \
    "$([ "${TP_FIRST_LAUNCH:-1}" = 0 ] && echo "later launches" || echo "first launches"), $runs runs each"

if [ "${TP_FIRST_LAUNCH:-1}" = 0 ]; then
    for variant in "$@"; do run "$variant" /dev/null; done
fi
for i in $(seq "$runs"); do
    v=0
    for variant in "$@"; do
        run "$variant" "$work/run-$v-$i.txt" LD_PRELOAD="$preload"
        v=$((v + 1))
    done
done

v=0
for variant in "$@"; do
    echo
    echo "variant: $variant   (median of $runs; first column: stage, second: cumulative)"
    awk '
        match($0, /^startup: *[0-9.]+ ms *\+ *[0-9.]+  /) {
            split(substr($0, 1, RLENGTH), f, /[ +]+/)
            total = f[2]; delta = f[4]; name = substr($0, RLENGTH + 1)
            if (!(name in seen)) { seen[name] = 1; order[++n] = name }
            d[name] = d[name] " " delta; c[name] = c[name] " " total
            if (name ~ /^before main/) before[FILENAME] = total
            last[FILENAME] = total
        }
        function median(list,   a, k, i, j, t) {
            k = split(list, a, " ")
            for (i = 2; i <= k; i++) for (j = i; j > 1 && a[j-1] + 0 > a[j] + 0; j--) {
                t = a[j]; a[j] = a[j-1]; a[j-1] = t }
            return k % 2 ? a[(k + 1) / 2] : (a[k / 2] + a[k / 2 + 1]) / 2
        }
        function least(list,   a, k, i, m) {
            k = split(list, a, " "); m = a[1]
            for (i = 2; i <= k; i++) if (a[i] + 0 < m + 0) m = a[i]
            return m
        }
        END {
            for (i = 1; i <= n; i++)
                printf "%7.1f %7.1f  %s\n", median(d[order[i]]), median(c[order[i]]), order[i]
            for (r in last) { all = all " " last[r]; fromMain = fromMain " " last[r] - before[r] }
            printf "to the first presented frame: median %.1f ms, fastest %.1f ms\n",
                median(all), least(all)
            printf "from main to the first presented frame: median %.1f ms, fastest %.1f ms\n",
                median(fromMain), least(fromMain)
        }' "$work"/run-$v-*.txt
    v=$((v + 1))
done
