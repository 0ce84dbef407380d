# Growth after warm-up of a soak, compared like with like. Reads the soak's CSV (wall seconds,
# resident kB, scene) and prints the figures of soak.sh:
#   awk -F, -v playend=SECONDS -f tools/perf/soak_growth.awk soak-MODE-SEED.csv
# playend: the wall second of the game's last "[memory]" line (0: every sample counts); the
# samples after it are the program freeing everything on its way out.
#
# Scenes differ by several MB (a jigsaw holds more pictures than the level board), so the two
# single samples of the first figure (the end of the first quarter, the end) can differ by a
# scene and not by growth. The second figure is the trend within scenes: a straight line fitted
# through every sample after warm-up, each scene with a level of its own and one slope shared by
# all (each sample is compared only with samples of its own scene, and the mix of scenes over the
# run does not move it), times the time after warm-up, against the mean after warm-up. The
# medians of each scene in the two halves after warm-up are printed as well, to read it by.
function median(v, n,    i, j, x) {
    for (i = 2; i <= n; i++) {
        x = v[i]
        for (j = i - 1; j >= 1 && v[j] > x; j--) v[j + 1] = v[j]
        v[j + 1] = x
    }
    return n % 2 ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2
}
NR > 1 { t[NR] = $1; r[NR] = $2; s[NR] = $3; n = NR; if ($2 > peak) { peak = $2; peakat = $1; peakin = $3 } }
END {
    if (n < 3) { print "too few samples"; exit 1 }
    e = n
    if (playend > 0) for (e = n; e > 2 && t[e] > playend; e--) {}
    for (i = 2; i <= e && t[i] < t[e] / 4; i++) warm = r[i]
    w = i  # the first sample after warm-up
    if (!warm) warm = r[2]
    printf "samples %d over %.0f s wall; peak %.1f MB; after warm-up %.1f MB; end %.1f MB; growth after warm-up %+.1f %%\n",
        n - 1, t[n], peak / 1024, warm / 1024, r[e] / 1024, 100 * (r[e] - warm) / warm
    printf "peak at %.0f s wall, in %s\n", peakat, peakin

    # The trend within scenes (samples before the first scene is known are left out).
    m = 0; sum = 0
    for (i = w; i <= e; i++) {
        if (s[i] == "-") continue
        x = t[i] - t[w]
        cnt[s[i]]++; sx[s[i]] += x; sy[s[i]] += r[i]; sxx[s[i]] += x * x; sxy[s[i]] += x * r[i]
        m++; sum += r[i]
    }
    num = 0; den = 0; scenes = 0
    for (k in cnt) {
        scenes++
        num += sxy[k] - sx[k] * sy[k] / cnt[k]
        den += sxx[k] - sx[k] * sx[k] / cnt[k]
    }
    if (m < 3 || den <= 0) { print "growth within scenes: too few samples after warm-up"; exit 0 }
    slope = num / den  # kB per wall second
    span = t[e] - t[w]
    mean = sum / m
    printf "growth after warm-up within scenes: %+.1f %% (%+.1f MB over %.0f s wall; %d samples in %d scenes, mean %.1f MB)\n",
        100 * slope * span / mean, slope * span / 1024, span, m, scenes, mean / 1024

    # Each scene's median in the first and the second half after warm-up.
    mid = t[w] + span / 2
    for (k in cnt) {
        a = 0; b = 0
        for (i = w; i <= e; i++) {
            if (s[i] != k) continue
            if (t[i] < mid) early[++a] = r[i]
            else late[++b] = r[i]
        }
        if (a < 10 || b < 10) continue
        x = median(early, a); y = median(late, b)
        printf "  %-16s %7.1f -> %7.1f MB (%+.1f %%), medians of %d and %d samples\n", k, x / 1024,
            y / 1024, 100 * (y - x) / x, a, b
    }
}
