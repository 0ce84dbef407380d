#!/usr/bin/env python3
"""How much of the pack's speech an offline recogniser understands.

Every clip listed in the pack's voices.tsv is decoded (lame), resampled to 16 kHz mono (sox) and
passed to pocketsphinx with its US English model. Prints the share of words heard per group and
over all, and fails when the share over the counted groups is below the bar, or when a counted
clip comes out empty or not one of its words is heard. Letter names alone are measured and printed but not counted: single
letters are hard for any recogniser.

Three figures per group, each looser than the one before and nothing looser than the last:
- spelt: a spoken word heard with the same spelling (each heard word matches one spoken word);
- same sounds: also a spoken word heard as a word with exactly the same pronunciation in the
  recogniser's own dictionary ("sea" for "see", "bee" for "B": the sounds are the same and its
  language model picks the spelling);
- same sounds across words: the recogniser also splits and joins words ("B for ball" heard as
  "before ball"), so a run of consecutive spoken words counts when a run of consecutive heard
  words has exactly the same phones (any listed pronunciation of each word, stress marks
  ignored), the runs taken in order along both sequences so that as many spoken words as
  possible are matched. The bar is on this figure; the runs it accepted are printed.

    voice_intelligibility.py PACK_DIR [--min 0.70] [--jobs N] [--verbose] [--known-missed A,B]
"""
import argparse
import collections
import concurrent.futures
import os
import re
import subprocess
import sys
import tempfile

# File name prefix -> group, in the order the report prints them.
GROUPS = [
    ("L1_Obj_S", "objects"),
    ("L2_Obj_S", "pictures"),
    ("L5_Obj_S", "pictures"),
    ("L7_Obj_S", "cards"),
    ("Vocal_S_", "praise"),
    ("Alpha_S", "letters"),
]
NOT_COUNTED = {"letters"}


def group_of(name):
    for prefix, group in GROUPS:
        if name.startswith(prefix):
            return group
    return "other"


def words_of(text):
    return re.findall(r"[a-z']+", text.lower())


def recognise(mp3, scratch):
    base = os.path.join(scratch, os.path.basename(mp3))
    decoded, mono = base + ".wav", base + ".16k.wav"
    subprocess.run(["lame", "--quiet", "--decode", mp3, decoded], check=True)
    # -R: sox dithers when it resamples, from a new random seed each run unless told to repeat;
    # with it the same clip is heard the same way on every run.
    subprocess.run(["sox", "-R", "-V1", decoded, "-r", "16000", "-c", "1", "-b", "16", mono], check=True)
    out = subprocess.run(
        ["pocketsphinx_continuous", "-infile", mono, "-logfn", os.devnull],
        check=True, capture_output=True, text=True).stdout
    return " ".join(line.strip() for line in out.splitlines() if line.strip())


DICTIONARY = "/usr/share/pocketsphinx/model/en-us/cmudict-en-us.dict"


def pronunciations(path=DICTIONARY):
    """word -> set of its pronunciations (phone strings, stress marks dropped: "AH0" is "AH"),
    from the recogniser's dictionary."""
    prons = collections.defaultdict(set)
    with open(path, encoding="utf-8", errors="replace") as f:
        for line in f:
            parts = line.split("#", 1)[0].split()
            if len(parts) >= 2:
                phones = " ".join(re.sub(r"\d+$", "", ph) for ph in parts[1:])
                prons[re.sub(r"\(\d+\)$", "", parts[0]).lower()].add(phones)
    return prons


def score_sounds(said, heard, prons):
    """Words of `said` heard with the same spelling or as a word that sounds exactly the same:
    (hits, [(spoken, heard) pairs accepted by sound])."""
    pool = collections.Counter(words_of(heard))
    missed = []
    hits = 0
    for w in words_of(said):
        if pool[w] > 0:
            pool[w] -= 1
            hits += 1
        else:
            missed.append(w)
    pairs = []
    for w in missed:
        for h in sorted(pool):
            if pool[h] > 0 and prons.get(w, set()) & prons.get(h, set()):
                pool[h] -= 1
                hits += 1
                pairs.append((w, h))
                break
    return hits, pairs


# The longest run of words on either side that is compared as one: the pack's clips say at most
# three words, and a heard run of more words for fewer spoken ones is rare and costly to try.
MAX_RUN = 4


def run_phones(words, prons):
    """Every phone sequence the run of words can be said as (one listed pronunciation per word);
    empty when a word is not in the dictionary."""
    seqs = {()}
    for w in words:
        options = prons.get(w)
        if not options:
            return set()
        seqs = {s + tuple(p.split()) for s in seqs for p in options}
    return seqs


def score_runs(said, heard, prons):
    """Spoken words heard as the same sounds across word boundaries: runs of consecutive spoken
    words matched, in order, to runs of consecutive heard words with the same spelling (one word
    each) or exactly the same phones; the alignment that matches the most spoken words.
    (hits, [(spoken run, heard run) pairs matched by sound, not by spelling])."""
    ref, hyp = words_of(said), words_of(heard)
    n, m = len(ref), len(hyp)
    phones = {}

    def sounds(side, i, k):
        key = (side, i, k)
        if key not in phones:
            phones[key] = run_phones((ref if side == 0 else hyp)[i:i + k], prons)
        return phones[key]

    # best[i][j]: (most spoken words matched within ref[:i] and hyp[:j], then the most runs, so
    # that the pairs printed are the shortest); came[i][j]: the step that got there.
    best = [[(-1, 0)] * (m + 1) for _ in range(n + 1)]
    came = [[None] * (m + 1) for _ in range(n + 1)]
    best[0][0] = (0, 0)

    def relax(i, j, value, step):
        if value > best[i][j]:
            best[i][j], came[i][j] = value, step

    for i in range(n + 1):
        for j in range(m + 1):
            here = best[i][j]
            if here[0] < 0:
                continue
            if i < n:
                relax(i + 1, j, here, (i, j, 0, 0))
            if j < m:
                relax(i, j + 1, here, (i, j, 0, 0))
            for a in range(1, min(MAX_RUN, n - i) + 1):
                for b in range(1, min(MAX_RUN, m - j) + 1):
                    same = a == 1 and b == 1 and ref[i] == hyp[j]
                    if same or sounds(0, i, a) & sounds(1, j, b):
                        relax(i + a, j + b, (here[0] + a, here[1] + 1), (i, j, a, b))
    pairs = []
    i, j = n, m
    while came[i][j] is not None:
        pi, pj, a, b = came[i][j]
        if a and ref[pi:pi + a] != hyp[pj:pj + b]:
            pairs.append((" ".join(ref[pi:pi + a]), " ".join(hyp[pj:pj + b])))
        i, j = pi, pj
    return best[n][m][0], pairs[::-1]


def score(said, heard):
    pool = collections.Counter(words_of(heard))
    hits = 0
    for w in words_of(said):
        if pool[w] > 0:
            pool[w] -= 1
            hits += 1
    return hits


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("pack")
    ap.add_argument("--min", type=float, default=0.70)
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    ap.add_argument("--verbose", action="store_true")
    ap.add_argument("--known-missed", default="",
                    help="comma-separated clips of which no word is heard at any setting tried "
                         "so far: reported, not failed; any other such clip fails")
    args = ap.parse_args()

    listing = os.path.join(args.pack, "voices.tsv")
    try:
        with open(listing, encoding="utf-8") as f:
            clips = [line.rstrip("\n").split("\t", 1) for line in f if line.strip()]
    except OSError as e:
        print(f"voices: cannot read {listing}: {e}")
        return 1
    bad = [c for c in clips if len(c) != 2 or not words_of(c[1])]
    if bad or not clips:
        print(f"voices: {listing} has malformed lines: {bad[:3]}")
        return 1

    with tempfile.TemporaryDirectory() as scratch, \
            concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        heard = list(pool.map(lambda c: recognise(os.path.join(args.pack, c[0]), scratch), clips))

    prons = pronunciations()
    # Per group: words heard as spelt, as the same sounds, as the same sounds across words, said.
    totals = collections.defaultdict(lambda: [0, 0, 0, 0])
    empty, missed = [], []
    accepted, joined = [], []
    for (name, said), h in zip(clips, heard):
        g = group_of(name)
        sounds, pairs = score_sounds(said, h, prons)
        runs, run_pairs = score_runs(said, h, prons)
        for k, v in enumerate((score(said, h), sounds, runs, len(words_of(said)))):
            totals[g][k] += v
        accepted += [f"{w}~{a}" for w, a in pairs]
        joined += [f"{w}~{a}" for w, a in run_pairs]
        if not h and g not in NOT_COUNTED:
            empty.append(name)
        elif runs == 0 and g not in NOT_COUNTED:
            missed.append((name, f"{name} {said!r} -> {h!r}"))
        if args.verbose:
            print(f"  {name:18} {said!r:28} -> {h!r}")

    def pct(k, n):
        return f"{k:3}/{n:3} {100.0 * k / max(1, n):5.1f} %"

    counted = [0, 0, 0, 0]
    for g in dict.fromkeys(g for _, g in GROUPS):
        if g not in totals:
            continue
        spelt, sounds, runs, n = totals[g]
        note = " (not counted)" if g in NOT_COUNTED else ""
        print(f"voices: {g:9} words heard as spelt {pct(spelt, n)}; as the same sounds "
              f"{pct(sounds, n)}; across words {pct(runs, n)}{note}")
        if g not in NOT_COUNTED:
            counted = [c + v for c, v in zip(counted, totals[g])]
    spelt, sounds, runs, n = counted
    share = runs / n if n else 0.0
    print(f"voices: all counted: as spelt {pct(spelt, n)}; as the same sounds {pct(sounds, n)}; "
          f"across words {pct(runs, n)} (at least {100.0 * args.min:.1f} % wanted)")
    if accepted:
        print("voices: heard as a word that sounds the same: " + ", ".join(sorted(set(accepted))))
    if joined:
        print("voices: heard as the same sounds across words: " + ", ".join(sorted(set(joined))))
    ok = True
    if empty:
        print("voices: the recogniser heard nothing in: " + ", ".join(empty))
        ok = False
    known = set(filter(None, args.known_missed.split(",")))
    new = [text for name, text in missed if name not in known]
    still = [text for name, text in missed if name in known]
    if still:
        print("voices: not one word heard of (known, every setting tried): " + "; ".join(still))
    heard_now = sorted(known - {name for name, _ in missed})
    if heard_now:
        print("voices: now heard, take them off the known list: " + ", ".join(heard_now))
    if new:
        print("voices: not one word heard of: " + "; ".join(new))
        ok = False
    if share < args.min:
        print("voices: below the bar")
        ok = False
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
