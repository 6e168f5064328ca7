"""The dictionary source of data/dictionary (meanings.tsv and notes.tsv), read for measuring."""

import os

LANGUAGES = ("en", "fr", "es", "de", "it")
GENDER_WORDS = ("masculine", "feminine", "neuter")


class SourceTables:
    def __init__(self, folder):
        self.notes = {}
        for cells in self._rows(os.path.join(folder, "notes.tsv"), 6):
            self.notes[cells[0]] = cells[1:]
        self.meanings = []
        for cells in self._rows(os.path.join(folder, "meanings.tsv"), 11):
            rows = {}
            for i, lang in enumerate(LANGUAGES):
                rows[lang] = (cells[1 + 2 * i], cells[2 + 2 * i])
            self.meanings.append((int(cells[0]), rows))

    @staticmethod
    def _rows(path, columns):
        with open(path, encoding="utf-8") as f:
            for number, line in enumerate(f, 1):
                if not line.strip() or line.lstrip().startswith("#"):
                    continue
                cells = [c.strip() for c in line.rstrip("\r\n").split("\t")]
                cells += [""] * (columns - len(cells))
                if len(cells) != columns:
                    raise SystemExit("%s:%d: %d columns expected" % (path, number, columns))
                yield cells

    def note_text(self, number, prompt=0):
        """The note's text in a prompt language (0 English), empty for none."""
        if not number or number == "0":
            return ""
        return self.notes.get(number, [""] * 5)[prompt]

    def gender_coverage(self, language):
        """(share, count) of a language's rows of noun meanings that carry a gender.

        A noun meaning is one where any of its five rows is noted as a noun."""
        total = gendered = 0
        for _number, rows in self.meanings:
            if not any("noun" in self.note_text(note) for _word, note in rows.values()):
                continue
            word, note = rows[language]
            if not word:
                continue
            total += 1
            if any(g in self.note_text(note) for g in GENDER_WORDS):
                gendered += 1
        return (100.0 * gendered / total if total else float("nan"), total)
