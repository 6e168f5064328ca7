"""The FreeDict pair dictionaries of /usr/share/dictd, read for measuring only.

An entry's translations are the words of its lines after the headword line, with sense
numbers, grammar marks <...>, labels [...] and (...), examples, notes and cross-references
left out.
"""

import gzip
import os
import re

CODES = {"en": "eng", "fr": "fra", "es": "spa", "de": "deu", "it": "ita"}
_BASE64 = {c: i for i, c in enumerate("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/")}
_SKIP_LINE = re.compile(r"^\s*(\"|Synonym:|see:|Note:|Syn:|Ant:|Antonym:|\{)|\{[^}]*\}")
_NUMBER = re.compile(r"^\s*\d+\.\s*")
_MARKS = re.compile(r"<[^>]*>|\[[^\]]*\]|\([^)]*\)|/[^/]*/")


def _number(text):
    n = 0
    for c in text:
        n = n * 64 + _BASE64[c]
    return n


def entry_translations(text):
    """The translations of one entry's text, case-folded.

    >>> sorted(entry_translations("light /lait/\\n1. allumer, enflammer\\n2. Lumière <fem> [phys.]\\n"))
    ['allumer', 'enflammer', 'lumière']
    >>> sorted(entry_translations('bank\\nUfer <neut>\\n   "river bank" - Flussufer\\n   Synonym: {shore}\\n'))
    ['ufer']
    """
    out = set()
    for line in text.split("\n")[1:]:
        if not line.strip() or _SKIP_LINE.search(line):
            continue
        line = _MARKS.sub(" ", _NUMBER.sub("", line))
        for part in re.split(r"[,;]", line):
            part = " ".join(part.split()).strip(" .")
            if part and not re.match(r"^\d+\.?$", part):
                out.add(part.casefold())
    return out


class Dictionary:
    """One direction: headword (case-folded) -> translations (case-folded)."""

    def __init__(self, folder, source, target):
        self.name = "%s-%s" % (CODES[source], CODES[target])
        base = os.path.join(folder, "freedict-" + self.name)
        data = gzip.open(base + ".dict.dz").read()
        self.table = {}
        with open(base + ".index", encoding="utf-8") as f:
            for line in f:
                cells = line.rstrip("\n").split("\t")
                if len(cells) < 3 or cells[0].startswith("00database"):
                    continue
                start, length = _number(cells[1]), _number(cells[2])
                entry = data[start:start + length].decode("utf-8", "replace")
                self.table.setdefault(cells[0].casefold(), set()).update(entry_translations(entry))

    def translations(self, word):
        return self.table.get(word.casefold(), set())


class Reversed:
    """A direction Debian lacks, read backwards from the other direction."""

    def __init__(self, forward):
        self.name = forward.name + " backwards"
        self.table = {}
        for headword, targets in forward.table.items():
            for target in targets:
                self.table.setdefault(target, set()).add(headword)

    def translations(self, word):
        return self.table.get(word.casefold(), set())


class PairDictionaries:
    def __init__(self, folder):
        self.folder = folder
        self.cache = {}

    def _exists(self, source, target):
        return os.path.exists(os.path.join(
            self.folder, "freedict-%s-%s.index" % (CODES[source], CODES[target])))

    def get(self, source, target):
        key = (source, target)
        if key not in self.cache:
            if self._exists(source, target):
                self.cache[key] = Dictionary(self.folder, source, target)
            elif self._exists(target, source):
                self.cache[key] = Reversed(Dictionary(self.folder, target, source))
            else:
                raise SystemExit("no FreeDict dictionary between %s and %s in %s" % (source, target, self.folder))
        return self.cache[key]
