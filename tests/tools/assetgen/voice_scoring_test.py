#!/usr/bin/env python3
"""How voice_intelligibility.py counts the words the recogniser heard, on a small dictionary
written in the recogniser's format (alternative pronunciations as "word(2)", stress marks on
some entries, a comment)."""
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import voice_intelligibility as vi  # noqa: E402

DICTIONARY = """\
b B IY
bee B IY
before B IH F AO R
before(2) B IY F AO R
for F AO R
for(2) F ER
four F AO R
ball B AO L
bull B UH L
bowl B OW L
k K EY
kite K AY T
a AH
fortnight F AO R T N AY T
ice AY1 S
cream K R IY1 M
i AY
scream S K R IY M # stress marks on the other side only
sun S AH N
son S AH N
cat K AE T
cap K AE P
well W EH L
done D AH N
"""


class Scoring(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        with tempfile.NamedTemporaryFile("w", suffix=".dict", delete=False) as f:
            f.write(DICTIONARY)
        cls.prons = vi.pronunciations(f.name)
        os.unlink(f.name)

    def test_runs_of_the_same_sounds(self):
        # (said, heard, spoken words heard across word boundaries, pairs matched by sound)
        cases = [
            ("B for ball", "B for ball", 3, []),
            ("B for ball", "before ball", 3, [("b for", "before")]),  # before(2), not before
            ("before", "bee four", 1, [("before", "bee four")]),  # one word heard as two
            ("ice cream", "i scream", 2, [("ice cream", "i scream")]),  # stress marks ignored
            ("sun", "son", 1, [("sun", "son")]),
            ("B for ball", "before bull", 2, [("b for", "before")]),  # "bull" is not "ball"
            ("B for ball", "b. four bowl", 2, [("for", "four")]),
            ("K for kite", "a fortnight", 0, []),  # close is not the same
            ("cat", "cap", 0, []),
            ("well done", "done well", 1, []),  # in order only
            ("ball ball", "ball", 1, []),  # a heard word serves one spoken word
            ("zebra", "zebra", 1, []),  # not in the dictionary: the spelling still counts
            ("zebra", "zee bra", 0, []),  # not in the dictionary: no sounds to compare
            ("B for ball", "", 0, []),
        ]
        for said, heard, hits, pairs in cases:
            with self.subTest(said=said, heard=heard):
                self.assertEqual(vi.score_runs(said, heard, self.prons), (hits, pairs))

    def test_single_words_that_sound_the_same(self):
        cases = [
            ("B for ball", "bee four ball", 3, [("b", "bee"), ("for", "four")]),
            ("B for ball", "before ball", 1, []),  # one word for two is only the third figure
            ("cat", "cap", 0, []),
        ]
        for said, heard, hits, pairs in cases:
            with self.subTest(said=said, heard=heard):
                self.assertEqual(vi.score_sounds(said, heard, self.prons), (hits, pairs))


if __name__ == "__main__":
    unittest.main()
