#!/usr/bin/env python3
"""Measures the bundled dictionary against the yardsticks of tests/quality/.

Prints, per language: the share of the 3,000 commonest content words whose first result's
row in that language is the word or its base form; the share of the 300 commonest words
found; prose coverage beside hunspell's; the polysemy table's first-sense and
all-main-senses shares; the 20 directed agreements with the FreeDict pair dictionaries
for the 2,000 commonest content words; and the gender coverage of noun rows.

Runs quilmar-dict lookup (one process per language), lt-proc of Apertium and hunspell -s
for base forms, hunspell -l for the comparison, and reads the FreeDict dictionaries and
data/dictionary directly. --check validates the yardsticks and measures a few words only.
"""

import argparse
import json
import os
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import freedict  # noqa: E402
import lemmas  # noqa: E402
import source_tables  # noqa: E402
import words  # noqa: E402
import yardsticks  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
LANGUAGES = words.LANGUAGES
HUNSPELL = {"en": "en_US", "fr": "fr_FR", "es": "es_ES", "de": "de_DE", "it": "it_IT"}
# Letters outside code page 437 are typed as a writer of that code page types them.
TYPED = str.maketrans({"œ": "oe", "Œ": "Oe", "æ": "ae", "Æ": "Ae"})


def typed(word):
    return word.translate(TYPED)


def fold(word):
    return word.casefold()


class Lookups:
    """The look-up program's answers for one language, one process for all the words."""

    def __init__(self, program, dictionary, language, wanted):
        self.language = language
        unique = sorted({typed(w) for w in wanted})
        self.answers = {}
        if not unique:
            return
        command = [program, "lookup", "--json", "--from", language]
        if dictionary:
            command[2:2] = ["--dict", dictionary]
        run = subprocess.run(command, input="\n".join(unique) + "\n", capture_output=True,
                             text=True, encoding="utf-8")
        # 1: a word not found; 4: a line the program cannot take (a character code page 437
        # lacks), whose answer carries an error and counts as not found.
        if run.returncode not in (0, 1, 2, 4) or not run.stdout:
            raise SystemExit("quilmar-dict lookup failed (%d): %s" % (run.returncode, run.stderr[:500]))
        for line in run.stdout.splitlines():
            answer = json.loads(line)
            self.answers[answer["word"]] = answer
        missing = [w for w in unique if w not in self.answers]
        if missing:
            raise SystemExit("quilmar-dict lookup gave no answer for %d words, first %r"
                             % (len(missing), missing[0]))

    def results(self, word):
        """The results (each a dict language -> (translation, note)), empty if not found."""
        answer = self.answers[typed(word)]
        if not answer.get("found"):
            return []
        return [{r["language"]: (r["translation"], r["note"]) for r in res["rows"]}
                for res in answer["results"]]

    def found(self, word):
        return bool(self.answers[typed(word)].get("found"))


def share(hits, total):
    return 100.0 * hits / total if total else float("nan")


def common_word_figures(lookups, flist, bases, n_content, n_all):
    language = lookups.language
    content = flist.commonest_content(n_content)
    hits, misses = 0, []
    for word in content:
        results = lookups.results(word)
        row = results[0].get(language, ("", ""))[0] if results else ""
        accepted = {fold(typed(word))} | {fold(typed(b)) for b in bases.get(word, ())}
        if row and fold(row) in accepted:
            hits += 1
        else:
            misses.append("%s→%s" % (word, row or "∅"))
    top = flist.commonest(n_all)
    not_found = [w for w in top if not lookups.found(w)]
    return (share(hits, len(content)), len(content), misses,
            share(len(top) - len(not_found), len(top)), len(top), not_found)


def hunspell_unknown(language, tokens):
    unique = sorted(set(tokens))
    run = subprocess.run(["hunspell", "-i", "utf-8", "-d", HUNSPELL[language], "-l"],
                         input="\n".join(unique) + "\n", capture_output=True, text=True,
                         encoding="utf-8")
    if run.returncode != 0:
        raise SystemExit("hunspell failed: %s" % run.stderr[:300])
    return set(run.stdout.split("\n"))


def prose_figures(lookups, tokens):
    language = lookups.language
    found = sum(1 for t in tokens if lookups.found(t))
    unknown = hunspell_unknown(language, tokens)
    spelled = sum(1 for t in tokens if t not in unknown)
    missed = sorted({t for t in tokens if not lookups.found(t)})
    return share(found, len(tokens)), share(spelled, len(tokens)), len(tokens), missed


def matches(result, sense):
    """More than half of the sense's listed languages render it as the result's rows do.

    >>> light = yardsticks.Sense(1, {"fr": {"lumière"}, "es": {"luz"}, "de": {"Licht"}}, "")
    >>> matches({"fr": ("lumière", ""), "es": ("luz", ""), "de": ("hell", "")}, light)
    True
    >>> matches({"fr": ("lumière", ""), "es": ("ligero", ""), "de": ("leicht", "")}, light)
    False
    >>> matches({"fr": ("Lumière", ""), "es": ("luz", ""), "de": ("Licht", "")}, light)
    True
    """
    agree = sum(1 for lang, alternatives in sense.renderings.items()
                if result.get(lang, ("", ""))[0] in alternatives)
    return agree * 2 > len(sense.renderings)


def all_senses_apart(results, senses):
    """Whether each sense can be given a result of its own (a small bipartite matching).

    A result that fits two senses serves only one of them:
    >>> letter = yardsticks.Sense(1, {"fr": {"lettre"}, "de": {"Brief", "Buchstabe"}}, "")
    >>> mail = yardsticks.Sense(2, {"fr": {"lettre"}, "de": {"Brief"}}, "")
    >>> both = {"fr": ("lettre", ""), "de": ("Brief", "")}
    >>> all_senses_apart([both], [letter, mail])
    False
    >>> all_senses_apart([both, {"fr": ("lettre", ""), "de": ("Buchstabe", "")}], [letter, mail])
    True
    >>> all_senses_apart([], [letter])
    False
    """
    candidates = [[i for i, r in enumerate(results) if matches(r, s)] for s in senses]
    owner = {}

    def place(k, seen):
        for i in candidates[k]:
            if i in seen:
                continue
            seen.add(i)
            if i not in owner or place(owner[i], seen):
                owner[i] = k
                return True
        return False

    return all(place(k, set()) for k in range(len(senses)))


def polysemy_figures(lookups_by_language, table):
    first_hits, first_total, apart_hits, apart_total, faults = 0, 0, 0, 0, []
    for entry in table:
        results = lookups_by_language[entry.language].results(entry.word)
        first_total += 1
        if results and matches(results[0], entry.senses[0]):
            first_hits += 1
        else:
            faults.append("%s %s: first result is not sense 1" % (entry.language, entry.word))
        if len(entry.senses) >= 2:
            apart_total += 1
            if all_senses_apart(results, entry.senses):
                apart_hits += 1
            else:
                faults.append("%s %s: main senses not all apart" % (entry.language, entry.word))
    return share(first_hits, first_total), first_total, share(apart_hits, apart_total), apart_total, faults


def pair_figures(lookups, flist, bases, pairs, n_words):
    """For each other language: share of words whose first result's row the pair dictionary gives.

    An inflected word also accepts the translations of its base form, since rows hold base forms."""
    language = lookups.language
    out = {}
    for other in LANGUAGES:
        if other == language:
            continue
        pair = pairs.get(language, other)
        hits = total = 0
        for word in flist.commonest_content(n_words):
            given = set(pair.translations(word))
            if not given:
                continue
            for base in bases.get(word, ()):
                given |= pair.translations(base)
            total += 1
            results = lookups.results(word)
            row = results[0].get(other, ("", ""))[0] if results else ""
            if row and fold(row) in given:
                hits += 1
        out[other] = (share(hits, total), total, pair.name)
    return out


def gender_case_figures(lookups_by_language, cases):
    hits, faults = 0, []
    for case in cases:
        results = lookups_by_language[case.language].results(case.word)
        chosen = [r for r in results if fold(r.get(case.language, ("", ""))[0]) == fold(case.word)
                  and r.get("en", ("", ""))[0] in case.english]
        if chosen and all(case.gender in r[case.language][1] for r in chosen):
            hits += 1
        else:
            got = "; ".join(r[case.language][1] or "no note" for r in chosen) or "no such result"
            faults.append("%s %s (%s): %s, not %s" % (case.language, case.word, "|".join(sorted(case.english)),
                                                       got, case.gender))
    return share(hits, len(cases)), len(cases), faults


SKIPPED = 77  # the exit status of a run that lacks what it measures with


def missing_prerequisites(args):
    """What the measurement needs and this machine lacks (the Makefile's test-data-deps)."""
    missing = [tool for tool in ("lt-proc", "hunspell") if not shutil.which(tool)]
    missing += [path for path in lemmas.AUTOMORF.values() if not os.path.exists(path)]
    missing += ["the hunspell dictionary " + name for name in HUNSPELL.values()
                if not os.path.exists("/usr/share/hunspell/%s.dic" % name)]
    for a in LANGUAGES:
        for b in LANGUAGES:
            if a < b and not any(os.path.exists(os.path.join(args.freedict, "freedict-%s-%s.index" % (
                    freedict.CODES[x], freedict.CODES[y]))) for x, y in ((a, b), (b, a))):
                missing.append("the FreeDict dictionary between %s and %s" % (a, b))
    return missing


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--program", default=os.path.join(ROOT, "build", "quilmar-dict"))
    parser.add_argument("--dict", default="", help="the compiled dictionary (default: the program's own)")
    parser.add_argument("--source", default=os.path.join(ROOT, "data", "dictionary"))
    parser.add_argument("--freedict", default="/usr/share/dictd")
    parser.add_argument("--check", action="store_true",
                        help="validate the yardsticks and measure a few words only (a smoke test)")
    parser.add_argument("--misses", type=int, default=0, metavar="N",
                        help="also list up to N misses of each figure")
    args = parser.parse_args()

    try:
        flists = {lang: yardsticks.FrequencyList(lang) for lang in LANGUAGES}
        prose = {lang: yardsticks.prose_tokens(lang) for lang in LANGUAGES}
        table = yardsticks.polysemy_table()
        cases = yardsticks.gender_homographs()
    except yardsticks.YardstickError as error:
        raise SystemExit("bad yardstick: %s" % error)
    if not os.access(args.program, os.X_OK):
        raise SystemExit("no look-up program at %s (build it first)" % args.program)
    missing = missing_prerequisites(args)
    if missing:
        print("skipped: missing %s (make test-data-deps installs them)" % ", ".join(missing))
        return SKIPPED
    n_content, n_all, n_pairs = (20, 20, 20) if args.check else (3000, 300, 2000)
    if args.check:
        prose = {lang: toks[:200] for lang, toks in prose.items()}

    lookups = {}
    for lang in LANGUAGES:
        wanted = set(flists[lang].commonest_content(n_content)) | set(flists[lang].commonest(n_all))
        wanted |= set(prose[lang])
        wanted |= {e.word for e in table if e.language == lang}
        wanted |= {c.word for c in cases if c.language == lang}
        lookups[lang] = Lookups(args.program, args.dict, lang, wanted)

    pairs = freedict.PairDictionaries(args.freedict)
    misses = args.misses
    print("Quality of %s (%s)" % (args.dict or "the bundled dictionary", args.program))
    print()
    print("language  first is word/base (3,000)  commonest 300 found  prose found  hunspell  tokens")
    lines_misses = []
    bases = {lang: lemmas.analyser(lang).base_forms(flists[lang].commonest_content(n_content))
             for lang in LANGUAGES}
    for lang in LANGUAGES:
        base, n_base, base_misses, found, n_found, not_found = common_word_figures(
            lookups[lang], flists[lang], bases[lang], n_content, n_all)
        prose_share, hun_share, n_tokens, prose_missed = prose_figures(lookups[lang], prose[lang])
        print("%-8s  %24.1f%%  %18.1f%%  %10.1f%%  %7.1f%%  %6d" % (
            lang, base, found, prose_share, hun_share, n_tokens))
        if misses:
            lines_misses.append("%s first result not the word (%d): %s" % (
                lang, len(base_misses), ", ".join(base_misses[:misses])))
            lines_misses.append("%s commonest not found (%d): %s" % (
                lang, len(not_found), ", ".join(not_found[:misses])))
            lines_misses.append("%s prose words not found (%d): %s" % (
                lang, len(prose_missed), ", ".join(prose_missed[:misses])))
    print()
    first, n_first, apart, n_apart, faults = polysemy_figures(lookups, table)
    print("polysemy table: first result is the commonest sense %.1f%% of %d words; "
          "main senses all apart %.1f%% of %d words" % (first, n_first, apart, n_apart))
    if misses:
        lines_misses.extend(faults[:misses])
    print()
    print("first result's word given by the pair dictionary (%s commonest content words):" % format(n_pairs, ","))
    for lang in LANGUAGES:
        figures = pair_figures(lookups[lang], flists[lang], bases[lang], pairs, n_pairs)
        print("  " + "  ".join("%s→%s %5.1f%% of %4d" % (lang, other, f[0], f[1])
                               for other, f in figures.items()))
    print("  (es→fr and es→it read the fr-es and it-es dictionaries backwards: Debian has no"
          " es-fr or es-it FreeDict dictionary)")
    print()
    tables = source_tables.SourceTables(args.source)
    print("noun rows with a gender: " + "  ".join(
        "%s %.1f%% of %d" % ((lang,) + tables.gender_coverage(lang)) for lang in ("fr", "es", "de", "it")))
    g_share, g_total, g_faults = gender_case_figures(lookups, cases)
    print("gender of the sense on homographs: %.1f%% of %d senses" % (g_share, g_total))
    if misses:
        lines_misses.extend(g_faults[:misses])
        print()
        print("\n".join(lines_misses))
    return 0


if __name__ == "__main__":
    sys.exit(main())
