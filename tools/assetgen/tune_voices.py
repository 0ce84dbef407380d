#!/usr/bin/env python3
"""Finds a voice setting for each clip the recogniser does not fully understand.

For every clip of PACK/voices.tsv (letter names alone aside) whose words are not all heard, tries
other speaking rates, pitches and lead-in pauses through the generator's own speech pipeline
(`assetgen --say`), keeps the first setting under which every word is heard (else the one under
which most are), and prints the rows for voice_tuning.cpp. The words never change; only how they
are said.

    tools/assetgen/tune_voices.py build/bin/assetgen build/assets > /tmp/rows.txt
"""
import concurrent.futures
import itertools
import os
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tests", "tools", "assetgen"))
import voice_intelligibility as vi  # noqa: E402

DEFAULT = (0.92, 1.0, 0.05)
RATES = [0.92, 0.8, 1.05, 0.7]
SEMITONES = [1.0, 0.0, 2.0, -1.0]
LEADS = [0.05]


def tune(assetgen, name, words, scratch):
    n = len(vi.words_of(words))
    best = None
    for i, (r, f, l) in enumerate(itertools.product(RATES, SEMITONES, LEADS)):
        out = os.path.join(scratch, f"{name}.{i}.mp3")
        if os.system(f"'{assetgen}' --say {sh(words)} {r} {f} {l} '{out}' >/dev/null 2>&1") != 0:
            continue
        hits = vi.score(words, vi.recognise(out, scratch))
        if best is None or hits > best[0]:
            best = (hits, (r, f, l))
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
            concurrent.futures.ThreadPoolExecutor(os.cpu_count() or 2) as pool:
        heard = list(pool.map(lambda c: vi.recognise(os.path.join(pack, c[0]), scratch), clips))
        missed = [c for c, h in zip(clips, heard) if vi.score(c[1], h) < len(vi.words_of(c[1]))]
        print(f"tune: {len(missed)} of {len(clips)} clips not fully heard", file=sys.stderr)
        results = list(pool.map(lambda c: tune(assetgen, c[0], c[1], scratch), missed))
    for name, words, n, best in sorted(results):
        if best is None or best[1] == DEFAULT:
            continue
        hits, (r, f, l) = best
        print(f'    {{"{name}", {{{r}, {f}, {l}}}}},  // "{words}": {hits} of {n} words heard')


if __name__ == "__main__":
    main()
