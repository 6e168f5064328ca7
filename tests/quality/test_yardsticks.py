"""The yardstick readers refuse malformed tables, and the committed yardsticks read clean."""

import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import yardsticks  # noqa: E402

HEADER = "# language\tword\tsense\ten\tfr\tes\tde\tit\treason\n"
GOOD = ("en\tbank\t1\t=\tbanque\tbanco\tBank\tbanca\n"
        "en\tbank\t2\t=\trive|berge\torilla\tUfer\t-\triver side\n")


class PolysemyTableTest(unittest.TestCase):
    def read(self, text):
        with tempfile.TemporaryDirectory() as folder:
            with open(os.path.join(folder, "polysemy.tsv"), "w", encoding="utf-8") as f:
                f.write(HEADER + text)
            return yardsticks.polysemy_table(folder)

    def test_good_table(self):
        table = self.read(GOOD)
        self.assertEqual(len(table), 1)
        self.assertEqual([s.number for s in table[0].senses], [1, 2])
        self.assertEqual(table[0].senses[1].renderings["fr"], {"rive", "berge"})
        self.assertNotIn("it", table[0].senses[1].renderings)

    def test_malformed_lines(self):
        cases = {
            "too few columns": "en\tbank\t1\t=\tbanque\tbanco\tBank\n",
            "unknown language": "pt\tbanco\t1\tbank\tbanque\t=\tBank\tbanca\n",
            "own column not =": "en\tbank\t1\tbank\tbanque\tbanco\tBank\tbanca\n",
            "empty rendering": "en\tbank\t1\t=\t\tbanco\tBank\tbanca\n",
            "empty alternative": "en\tbank\t1\t=\tbanque|\tbanco\tBank\tbanca\n",
            "no language checked": "en\tbank\t1\t=\t-\t-\t-\t-\n",
            "sense gap": "en\tbank\t1\t=\tbanque\tbanco\tBank\tbanca\nen\tbank\t3\t=\trive\torilla\tUfer\triva\n",
            "senses apart": GOOD + "en\tlight\t1\t=\tlumière\tluz\tLicht\tluce\n"
                            + "en\tbank\t3\t=\tbanc\tbanco\tBank\tpanca\n",
            "sense not a number": "en\tbank\tone\t=\tbanque\tbanco\tBank\tbanca\n",
        }
        for name, text in cases.items():
            with self.subTest(name):
                with self.assertRaises(yardsticks.YardstickError):
                    self.read(text)


class FrequencyListTest(unittest.TestCase):
    def test_refuses_falling_ranks_and_bad_classes(self):
        for name, line in {"falling rank": "1\tthe\t9.0\tfunction\n1\tof\t8.0\tfunction\n",
                           "bad class": "1\tthe\t9.0\tarticle\n",
                           "two words": "1\tthe house\t9.0\tcontent\n"}.items():
            with self.subTest(name), tempfile.TemporaryDirectory() as folder:
                with open(os.path.join(folder, "frequency-en.tsv"), "w", encoding="utf-8") as f:
                    f.write(line)
                with self.assertRaises(yardsticks.YardstickError):
                    yardsticks.FrequencyList("en", folder)


class CommittedYardsticksTest(unittest.TestCase):
    def test_they_read_clean_and_are_large_enough(self):
        table = yardsticks.polysemy_table()
        self.assertGreaterEqual(sum(1 for e in table if len(e.senses) >= 2), 150)
        for language in yardsticks.LANGUAGES:
            with self.subTest(language):
                flist = yardsticks.FrequencyList(language)
                self.assertEqual(len(flist.commonest_content(3000)), 3000)
                self.assertGreaterEqual(len(yardsticks.prose_tokens(language)), 3000)
        self.assertTrue(yardsticks.gender_homographs())


if __name__ == "__main__":
    unittest.main()
