#!/usr/bin/env python3
"""Finds a voice setting for each clip the recogniser does not fully understand.

Every clip of PACK/voices.tsv (letter names alone aside) is said through the generator's own
speech pipeline (`assetgen --say`) with the default voice and, while not all of its words are
heard, with other settings, nearest the default first: other speaking rates, pitches, spectral
warps (the all-pass constant) and quiet after the words, for clips of several words a pause
after the first word, and a little more quiet before the words of clips that are not praise
(those must start at once). (Another mark at the end, "Apple?" for "Apple", gives the same
sound with this voice: not tried.)

Keeps the first setting under which every word is heard (else the one under which most are; a
tie goes to the nearer setting) and prints the rows for voice_tuning.cpp. Words count as the
intelligibility test counts them, across word boundaries. A clip is given at most --tries
settings while some of its words are heard; a clip of which no word is heard goes on through
every setting, then through a wider range, a fine grid of rates, pitches and warps, the wider
range with the postfilter on, and the nearer one with longer consonants (every one, and the
clip's first sound once more). The words never change; only how they are said. The
settings stay in a friendly range: rates 0.8 to 1.04, 1 to 2.5 semitones up, warps 0.5 to 0.54
(the wider range: 0.76 to 1.12, 0.5 to 3.5 semitones up, warps 0.48 to 0.56, up to 0.2 s of
quiet before the words), at most 0.7 s of quiet after.

    tools/assetgen/tune_voices.py build/bin/assetgen build/assets [--jobs N] [--tries N] \
        [--only NAME,NAME] > /tmp/rows.txt
"""
import argparse
import array
import concurrent.futures
import itertools
import os
import subprocess
import sys
import tempfile
import wave

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tests", "tools", "assetgen"))
import voice_intelligibility as vi  # noqa: E402

# Each list starts with the default; a setting costs the sum of its positions, and settings are
# tried cheapest first. The values after the first RATES_NEAR rates and PITCHES_NEAR pitches are
# a wider range, tried only for a clip of which no word is heard in the nearer one.
RATES = [0.92, 0.88, 0.96, 0.84, 1.0, 0.8, 1.04, 0.76, 1.08, 1.12]
RATES_NEAR = 7
PITCHES = [1.5, 1.0, 2.0, 2.5, 3.0, 0.5, 3.5]
PITCHES_NEAR = 4
ALPHAS = [0.52, 0.5, 0.54, 0.48, 0.56]
ALPHAS_NEAR = 3
FINE_RATES = [round(0.80 + 0.01 * k, 2) for k in range(31)]
FINE_PITCHES = [0.5 * k for k in range(1, 9)]
FINE_ALPHAS = [round(0.46 + 0.01 * k, 2) for k in range(11)]
TAILS = [0.35, 0.7]
PAUSES = [0, 1, 2]
LEADS = [0.01, 0.05, 0.1, 0.2]
LEADS_NEAR = 2
# The postfilter sharpens the formants; it costs words over the whole pack, so it comes last,
# for a clip still missed at every setting before.
POSTFILTERS = [0, 0.1, 0.2, 0.3]
PROMPT_START = 0.075
# Longer consonants (every one, and the clip's first sound once more), after all the rest.
CONSONANTS = [1, 1.3, 1.6, 2.0]
ONSETS = [1, 1.5, 2.0]


def settings(name, words):
    first = words.split()[0]
    # A full stop after a single letter reads as an initial, not as a pause.
    pauses = PAUSES if len(first) > 1 else PAUSES[:2]
    praise = vi.group_of(name) == "praise"

    def grid(*axes):
        """Every combination of the axes, cheapest first (the sum of the values' positions)."""
        return [tuple(v for _, v in c) for c in sorted(
            itertools.product(*[list(enumerate(a)) for a in axes]),
            key=lambda c: (sum(i for i, _ in c), [i for i, _ in c]))]

    def ranked(rates, pitches, alphas, leads):
        return grid(rates, pitches, alphas, TAILS, pauses if " " in words else PAUSES[:1],
                    LEADS[:1] if praise else leads, POSTFILTERS[:1], [1], [1])

    near = ranked(RATES[:RATES_NEAR], PITCHES[:PITCHES_NEAR], ALPHAS[:ALPHAS_NEAR],
                  LEADS[:LEADS_NEAR])
    wide = ranked(RATES, PITCHES, ALPHAS, LEADS)
    # Then a fine grid inside the friendly range, nearest the default first: the recogniser
    # flips on small steps, so a word missed at every coarse setting may yet be heard. Then the
    # wide range again with the postfilter on; last, the near range with longer consonants.
    lead = LEADS[0] if praise else LEADS[1]
    fine = [(r, p, a, TAILS[0], 0, lead, POSTFILTERS[0], 1, 1)
            for r in FINE_RATES for p in FINE_PITCHES for a in FINE_ALPHAS]
    fine.sort(key=lambda v: (abs(v[0] - RATES[0]) / 0.01 + abs(v[1] - PITCHES[0]) / 0.5
                             + abs(v[2] - ALPHAS[0]) / 0.01, v))
    sharp = grid(RATES, PITCHES, ALPHAS, TAILS[:1], PAUSES[:1], [lead], POSTFILTERS[1:], [1], [1])
    clear = grid(RATES[:RATES_NEAR], PITCHES[:PITCHES_NEAR], ALPHAS[:ALPHAS_NEAR], TAILS[:1],
                 PAUSES[:1], [lead], POSTFILTERS[:1], CONSONANTS[1:], ONSETS)
    near_set, wide_set = set(near), set(wide)
    return (near + [s for s in wide if s not in near_set]
            + [s for s in fine if s not in wide_set] + sharp + clear)


def tune(assetgen, name, words, scratch, prons, tries, start, pool, batch):
    """Tries the settings in order, `batch` at a time side by side; the choice is the one the
    order alone gives (the same as trying them one by one)."""
    n = len(vi.words_of(words))
    praise = vi.group_of(name) == "praise"
    order = [(i, s) for i, s in enumerate(settings(name, words)) if i == 0 or i >= start]

    def hear(item):
        i, (rate, pitch, alpha, tail, pause, lead, postfilter, cons, onset_) = item
        out = os.path.join(scratch, f"{name}.{i}.mp3")
        if os.system(f"'{assetgen}' --say {sh(words)} {rate} {lead} {tail} {pause} {pitch} "
                     f"{postfilter} {alpha} {cons} {onset_} '{out}' >/dev/null 2>&1") != 0:
            print(f"tune: assetgen failed on {name} setting {i}", file=sys.stderr)
            return None
        # Praise must sound at once after the moment it praises (the pack's chrome test holds
        # its first loud sample under 0.08 s): a later start does not count, whatever is heard.
        late = praise and onset(out, scratch) >= PROMPT_START
        heard = vi.recognise(out, scratch)
        os.remove(out)
        return None if late else heard

    best = default = None
    for k in range(0, len(order), batch):
        chunk = order[k:k + batch]
        for (i, (rate, pitch, alpha, tail, pause, lead, postfilter, cons, onset_)), heard in zip(
                chunk, pool.map(hear, chunk)):
            if heard is None:
                continue
            hits = vi.score_runs(words, heard, prons)[0]
            if i == 0:
                default = hits
            if best is None or hits > best[0]:
                best = (hits, (rate, lead, tail, pause, pitch, postfilter, alpha, cons, onset_),
                        i, heard)
            if hits == n or (i + 1 >= tries and best[0] > 0):
                return name, words, n, best, default
    return name, words, n, best, default


def onset(mp3, scratch):
    """Seconds to the first sample of the decoded clip at or above 0.02 of full scale."""
    wav = os.path.join(scratch, os.path.basename(mp3) + ".onset.wav")
    subprocess.run(["lame", "--quiet", "--decode", mp3, wav], check=True)
    with wave.open(wav) as w:
        rate, channels = w.getframerate(), w.getnchannels()
        samples = array.array("h", w.readframes(w.getnframes()))
    os.remove(wav)
    for i, v in enumerate(samples):
        if abs(v) >= 0.02 * 32768:
            return i // channels / rate
    return float("inf")


def sh(text):
    return "'" + text.replace("'", "'\\''") + "'"


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("assetgen")
    ap.add_argument("pack")
    ap.add_argument("--jobs", type=int, default=len(os.sched_getaffinity(0)))
    ap.add_argument("--tries", type=int, default=60,
                    help="settings tried at most per clip of which some words are heard")
    ap.add_argument("--only", help="comma-separated clip names: tune only these")
    ap.add_argument("--resume-at", type=int, default=0,
                    help="skip the settings before this one (tried by an earlier run) but the default")
    args = ap.parse_args()
    with open(os.path.join(args.pack, "voices.tsv"), encoding="utf-8") as f:
        clips = [line.rstrip("\n").split("\t", 1) for line in f if line.strip()]
    clips = [c for c in clips if vi.group_of(c[0]) not in vi.NOT_COUNTED]
    if args.only:
        clips = [c for c in clips if c[0] in args.only.split(",")]
    prons = vi.pronunciations()
    # One clip at a time, its settings side by side: the few clips that need the wide range
    # would otherwise run alone on one core each at the end.
    with tempfile.TemporaryDirectory() as scratch, \
            concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        results = [tune(args.assetgen, c[0], c[1], scratch, prons, args.tries, args.resume_at,
                        pool, args.jobs) for c in clips]
    said = sum(r[2] for r in results)
    default = sum(r[4] or 0 for r in results)
    heard = sum(r[3][0] for r in results if r[3])
    print(f"tune: {default}/{said} words heard with the default voice, {heard}/{said} with the "
          "settings found", file=sys.stderr)
    for name, words, n, best, _ in sorted(results):
        if best is None:
            print(f"tune: {name} could not be made", file=sys.stderr)
            continue
        hits, (r, l, t, p, fm, b, a, c, o), i, h = best
        more = "" if (c, o) == (1, 1) else f", {c}, {o}"
        if i == 0:
            continue
        print(f'        {{"{name}", {{{r}, {l}, {t}, {p}, {fm}, {b}, {a}{more}}}}},'
              f'  // "{words}": {hits} of {n} heard ("{h}")')


if __name__ == "__main__":
    main()
