#!/usr/bin/env python3
"""Draws random meanings of the dictionary source for a reviewer to judge row by row.

The same --seed and --count over the same data/dictionary draw the same meanings, so a
judged sample can be redrawn and compared. --tsv prints one row a line with an empty
column for the verdict.
"""

import argparse
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import source_tables  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
NAMES = {"en": "English", "fr": "French", "es": "Spanish", "de": "German", "it": "Italian"}


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--seed", type=int, required=True)
    parser.add_argument("--count", type=int, default=100)
    parser.add_argument("--source", default=os.path.join(ROOT, "data", "dictionary"))
    parser.add_argument("--tsv", action="store_true", help="one row a line, with a verdict column")
    args = parser.parse_args()
    tables = source_tables.SourceTables(args.source)
    if not 0 < args.count <= len(tables.meanings):
        parser.error("--count must be 1 to %d" % len(tables.meanings))
    drawn = sorted(random.Random(args.seed).sample(range(len(tables.meanings)), args.count))
    if args.tsv:
        print("# sample of %d meanings, seed %d\n# meaning\tlanguage\tword\tnote\tverdict"
              % (args.count, args.seed))
    for index in drawn:
        number, rows = tables.meanings[index]
        if not args.tsv:
            print("meaning %d" % number)
        for lang in source_tables.LANGUAGES:
            word, note = rows[lang]
            text = tables.note_text(note)
            if args.tsv:
                print("%d\t%s\t%s\t%s\t" % (number, lang, word, text))
            else:
                print("  %-8s %s%s" % (NAMES[lang], word or "(none)", "  (%s)" % text if text else ""))
        if not args.tsv:
            print()
    return 0


if __name__ == "__main__":
    sys.exit(main())
