# Sums the resident memory of a /proc/PID/smaps copy by mapping: the heap, anonymous mappings,
# each file; those under 0.5 MB together as "the rest". Prints MB, largest first, and the totals.
#   awk -f tools/perf/smaps_sum.awk /proc/PID/smaps
/^[0-9a-f]+-[0-9a-f]+ / {
    name = $6 == "" ? "[anonymous]" : $6
    for (i = 7; i <= NF; i++) name = name " " $i
    next
}
/^Rss:/ { rss[name] += $2; total += $2 }
/^Pss:/ { pss += $2 }
/^Private_Dirty:/ { dirty += $2 }
END {
    for (n in rss) {
        if (rss[n] >= 512) line[n] = rss[n]
        else rest += rss[n]
    }
    cmd = "sort -rn"
    for (n in line) printf "%8.1f  %s\n", line[n] / 1024, n | cmd
    close(cmd)
    printf "%8.1f  the rest (each under 0.5 MB)\n", rest / 1024
    printf "%8.1f  resident in all (Pss %.1f, private dirty %.1f)\n", total / 1024, pss / 1024, dirty / 1024
}
