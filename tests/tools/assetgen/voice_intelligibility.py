#!/usr/bin/env python3
"""How much of the pack's speech an offline recogniser understands.

Every clip listed in the pack's voices.tsv is decoded (lame), resampled to 16 kHz mono (sox) and
passed to pocketsphinx with its US English model; a word of the clip counts as recognised when
the recogniser heard it (each heard word matches at most one spoken word). Prints the share per
group and over all, and fails when the share over the counted groups is below the bar, or when a
counted clip comes out empty. Letter names alone are measured and printed but not counted:
single letters are hard for any recogniser.

Two figures per group: the words heard with the same spelling, and the words heard as a word
that sounds the same. The recogniser cannot tell "sea" from "see" or the letter "B" from "bee":
the sounds are the same and its language model picks the spelling. So a spoken word also counts
when a heard word has exactly the same pronunciation in the recogniser's own dictionary (any of
the word's listed pronunciations equal to any of the heard word's); nothing looser. The bar is on
that figure; the pairs it accepted are printed.

    voice_intelligibility.py PACK_DIR [--min 0.70] [--jobs N] [--verbose]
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
    """word -> set of its pronunciations (phone strings), from the recogniser's dictionary."""
    prons = collections.defaultdict(set)
    with open(path, encoding="utf-8", errors="replace") as f:
        for line in f:
            parts = line.split("#", 1)[0].split()
            if len(parts) >= 2:
                prons[re.sub(r"\(\d+\)$", "", parts[0]).lower()].add(" ".join(parts[1:]))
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
    totals = collections.defaultdict(lambda: [0, 0, 0])
    empty = []
    accepted = []
    for (name, said), h in zip(clips, heard):
        g = group_of(name)
        sounds, pairs = score_sounds(said, h, prons)
        totals[g][0] += score(said, h)
        totals[g][1] += sounds
        totals[g][2] += len(words_of(said))
        accepted += [f"{w}~{a}" for w, a in pairs]
        if not h and g not in NOT_COUNTED:
            empty.append(name)
        if args.verbose:
            print(f"  {name:18} {said!r:28} -> {h!r}")

    counted = [0, 0, 0]
    for g in dict.fromkeys(g for _, g in GROUPS):
        if g not in totals:
            continue
        spelt, sounds, n = totals[g]
        note = " (not counted)" if g in NOT_COUNTED else ""
        print(f"voices: {g:9} {spelt:3}/{n:3} words heard as spelt, {100.0 * spelt / n:5.1f} %;"
              f" {sounds:3}/{n:3} as sounds, {100.0 * sounds / n:5.1f} %{note}")
        if g not in NOT_COUNTED:
            counted = [c + v for c, v in zip(counted, totals[g])]
    share = counted[1] / counted[2] if counted[2] else 0.0
    print(f"voices: all counted {counted[0]}/{counted[2]} words as spelt, "
          f"{100.0 * counted[0] / max(1, counted[2]):.1f} %; {counted[1]}/{counted[2]} as sounds, "
          f"{100.0 * share:.1f} % (at least {100.0 * args.min:.0f} % wanted)")
    if accepted:
        print("voices: heard as a word that sounds the same: " + ", ".join(sorted(set(accepted))))
    ok = True
    if empty:
        print("voices: the recogniser heard nothing in: " + ", ".join(empty))
        ok = False
    if share < args.min:
        print("voices: below the bar")
        ok = False
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
