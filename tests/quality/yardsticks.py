"""Reads the yardstick files of tests/quality/, refusing malformed lines.

Every reader raises YardstickError naming the file, the line and the fault, so that a
broken table cannot pass for a measured one.
"""

import os

import words

HERE = os.path.dirname(os.path.abspath(__file__))
LANGUAGES = words.LANGUAGES
GENDERS = ("masculine", "feminine", "neuter")


class YardstickError(Exception):
    pass


def _lines(name, folder):
    path = os.path.join(folder, name)
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if line.strip() and not line.startswith("#"):
                yield path, number, line.split("\t")


def _fail(path, number, why):
    raise YardstickError("%s:%d: %s" % (os.path.basename(path), number, why))


class FrequencyList:
    """The commonest words of one language: all of them in rank order, and the content words."""

    def __init__(self, language, folder=HERE):
        self.language = language
        self.ranked = []
        self.content = []
        last = 0
        for path, number, cells in _lines("frequency-%s.tsv" % language, folder):
            if len(cells) != 4:
                _fail(path, number, "4 columns expected, %d found" % len(cells))
            rank, word, _per_million, kind = cells
            if not rank.isdigit() or int(rank) <= last:
                _fail(path, number, "ranks must rise: %r" % rank)
            if kind not in ("function", "content"):
                _fail(path, number, "class must be function or content: %r" % kind)
            if not words.is_token(word):
                _fail(path, number, "not one token: %r" % word)
            last = int(rank)
            self.ranked.append(word)
            if kind == "content":
                self.content.append(word)
        if len(self.ranked) < 300 or len(self.content) < 3000:
            _fail("frequency-%s.tsv" % language, 0, "needs 300 words and 3,000 content words, has %d and %d"
                  % (len(self.ranked), len(self.content)))

    def commonest(self, n):
        return self.ranked[:n]

    def commonest_content(self, n):
        return self.content[:n]


def prose_tokens(language, folder=HERE):
    path = os.path.join(folder, "prose-%s.txt" % language)
    with open(path, encoding="utf-8") as f:
        toks = words.tokens(f.read(), language)
    if len(toks) < 3000:
        raise YardstickError("%s: %d tokens, 3,000 needed" % (os.path.basename(path), len(toks)))
    return toks


class Sense:
    def __init__(self, number, renderings, reason):
        self.number = number
        self.renderings = renderings  # language -> set of words
        self.reason = reason


class PolysemousWord:
    def __init__(self, language, word):
        self.language = language
        self.word = word
        self.senses = []


def polysemy_table(folder=HERE):
    """The hand-checked table: a list of PolysemousWord, senses in order."""
    table = []
    by_key = {}
    for path, number, cells in _lines("polysemy.tsv", folder):
        if len(cells) not in (8, 9):
            _fail(path, number, "8 or 9 columns expected, %d found" % len(cells))
        language, word, sense = cells[0], cells[1], cells[2]
        if language not in LANGUAGES:
            _fail(path, number, "unknown language %r" % language)
        if not word:
            _fail(path, number, "no word")
        if not sense.isdigit():
            _fail(path, number, "sense must be a number: %r" % sense)
        renderings = {}
        for i, other in enumerate(LANGUAGES):
            cell = cells[3 + i].strip()
            if other == language:
                if cell != "=":
                    _fail(path, number, "the word's own language column must be '='")
                continue
            if cell == "-":
                continue
            alternatives = {a.strip() for a in cell.split("|")}
            if not cell or "" in alternatives:
                _fail(path, number, "empty rendering in %s (write - to leave it out)" % other)
            renderings[other] = alternatives
        if not renderings:
            _fail(path, number, "a sense needs the words of at least one other language")
        key = (language, word)
        entry = by_key.get(key)
        if entry is None:
            entry = by_key[key] = PolysemousWord(language, word)
            table.append(entry)
        elif table[-1] is not entry:
            _fail(path, number, "the senses of %s %r must be on consecutive lines" % key)
        if int(sense) != len(entry.senses) + 1:
            _fail(path, number, "sense %s of %r out of order" % (sense, word))
        entry.senses.append(Sense(int(sense), renderings, cells[8] if len(cells) == 9 else ""))
    return table


class GenderCase:
    def __init__(self, language, word, english, gender, reason):
        self.language = language
        self.word = word
        self.english = english
        self.gender = gender
        self.reason = reason


def gender_homographs(folder=HERE):
    """Words whose gender depends on the sense: each sense with its gender."""
    out = []
    for path, number, cells in _lines("gender-homographs.tsv", folder):
        if len(cells) != 5:
            _fail(path, number, "5 columns expected, %d found" % len(cells))
        language, word, english, gender, reason = cells
        if language not in ("fr", "es", "de", "it"):
            _fail(path, number, "gendered language expected: %r" % language)
        if gender not in GENDERS:
            _fail(path, number, "gender must be one of %s: %r" % (", ".join(GENDERS), gender))
        out.append(GenderCase(language, word, {e.strip() for e in english.split("|")}, gender, reason))
    return out
