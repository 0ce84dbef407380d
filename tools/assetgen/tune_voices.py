#!/usr/bin/env python3
"""Finds a voice setting for each clip the recogniser does not fully understand.

For every clip of PACK/voices.tsv (letter names alone aside) whose words are not all heard, tries
other speaking rates, quiet after the words and (for clips of several words) a pause after the
first word, through the generator's own speech pipeline (`assetgen --say`), nearest the default
first; keeps the first setting under which every word is heard (else the one under which most
are), and prints the rows for voice_tuning.cpp. The words never change; only how they are said.
The settings stay in a friendly range: rates 0.8 to 1.04, at most 0.7 s of quiet after.

    tools/assetgen/tune_voices.py build/bin/assetgen build/assets > /tmp/rows.txt
"""
import concurrent.futures
import itertools
import os
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tests", "tools", "assetgen"))
import voice_intelligibility as vi  # noqa: E402

DEFAULT = (0.92, 0.01, 0.35, 0)
RATES = [0.92, 0.88, 0.96, 0.84, 1.0, 0.8, 1.04]
TAILS = [0.35, 0.7]
PAUSES = [0, 1, 2]


def tune(assetgen, name, words, scratch):
    n = len(vi.words_of(words))
    pauses = PAUSES if len(words.split()) > 1 else [0]
    best = None
    for i, (r, t, p) in enumerate(itertools.product(RATES, TAILS, pauses)):
        setting = (r, DEFAULT[1], t, p)
        out = os.path.join(scratch, f"{name}.{i}.mp3")
        if os.system(f"'{assetgen}' --say {sh(words)} {r} {DEFAULT[1]} {t} {p} '{out}' "
                     ">/dev/null 2>&1") != 0:
            continue
        hits = vi.score(words, vi.recognise(out, scratch))
        if best is None or hits > best[0]:
            best = (hits, setting)
        if hits == n:
            break
    return name, words, n, best


def sh(text):
    return "'" + text.replace("'", "'\\''") + "'"


def main():
    assetgen, pack = sys.argv[1], sys.argv[2]
    with open(os.path.join(pack, "voices.tsv"), encoding="utf-8") as f:
        clips = [line.rstrip("\n").split("\t", 1) for line in f if line.strip()]
    clips = [c for c in clips if vi.group_of(c[0]) not in vi.NOT_COUNTED]
    with tempfile.TemporaryDirectory() as scratch, \
            concurrent.futures.ThreadPoolExecutor(len(os.sched_getaffinity(0))) as pool:
        heard = list(pool.map(lambda c: vi.recognise(os.path.join(pack, c[0]), scratch), clips))
        missed = [c for c, h in zip(clips, heard) if vi.score(c[1], h) < len(vi.words_of(c[1]))]
        print(f"tune: {len(missed)} of {len(clips)} clips not fully heard", file=sys.stderr)
        results = list(pool.map(lambda c: tune(assetgen, c[0], c[1], scratch), missed))
    for name, words, n, best in sorted(results):
        if best is None or best[1] == DEFAULT:
            continue
        hits, (r, l, t, p) = best
        print(f'        {{"{name}", {{{r}, {l}, {t}, {p}}}}},  // "{words}": {hits} of {n} heard')


if __name__ == "__main__":
    main()
