"""Base forms of words by each language's analyser, for measuring only.

English, French, Spanish and Italian use the Apertium morphological analysers through
lt-proc; German, which Apertium lacks here, uses the stems of hunspell -s.
"""

import re
import shutil
import subprocess

AUTOMORF = {
    "en": "/usr/share/apertium/apertium-eng-spa/eng-spa.automorf.bin",
    "fr": "/usr/share/apertium/apertium-fr-es/fr-es.automorf.bin",
    "es": "/usr/share/apertium/apertium-fr-es/es-fr.automorf.bin",
    "it": "/usr/share/apertium/apertium-spa-ita/ita-spa.automorf.bin",
}
_UNIT = re.compile(r"\^([^$]*)\$")


def _need(tool):
    if not shutil.which(tool):
        raise SystemExit("%s is needed to measure (make deps installs it)" % tool)


class ApertiumAnalyser:
    def __init__(self, automorf):
        _need("lt-proc")
        self.automorf = automorf

    def base_forms(self, words):
        """word -> set of lemmas (the word itself not included unless it is one)."""
        if not words:
            return {}
        run = subprocess.run(["lt-proc", self.automorf], input="\n".join(words) + "\n",
                             capture_output=True, text=True, encoding="utf-8", check=True)
        lines = run.stdout.split("\n")
        out = {}
        for word, line in zip(words, lines):
            found = set()
            for unit in _UNIT.findall(line):
                for analysis in unit.split("/")[1:]:
                    if analysis.startswith("*"):
                        continue
                    first = analysis.split("+", 1)[0]
                    lemma = first.split("<", 1)[0].replace("#", "").strip()
                    if lemma:
                        found.add(lemma)
            out[word] = found
        return out


class HunspellStemmer:
    def __init__(self, dictionary):
        _need("hunspell")
        self.dictionary = dictionary

    def base_forms(self, words):
        if not words:
            return {}
        run = subprocess.run(["hunspell", "-i", "utf-8", "-d", self.dictionary, "-s"],
                             input="\n".join(words) + "\n", capture_output=True, text=True,
                             encoding="utf-8", check=True)
        out = {w: set() for w in words}
        for line in run.stdout.split("\n"):
            parts = line.split()
            if len(parts) == 2 and parts[0] in out:
                out[parts[0]].add(parts[1])
        return out


def analyser(language):
    if language == "de":
        return HunspellStemmer("de_DE")
    return ApertiumAnalyser(AUTOMORF[language])
