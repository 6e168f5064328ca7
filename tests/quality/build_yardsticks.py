#!/usr/bin/env python3
"""Builds the frequency lists and prose texts of tests/quality/ from installed Debian packages.

Frequency lists (frequency-LANG.tsv) are counted over three kinds of text per language:
the fortune cookies (fortunes, fortunes-de, -es, -it; French has none in Debian), the
translated manual pages (manpages, manpages-fr, -de, -es, -it) and the Debian
Administrator's Handbook (debian-handbook). A word's score is the sum of its share of each
source's tokens, so that no single kind of text decides; it must occur in at least two
sources. Prose texts (prose-LANG.txt) are paragraphs of the Debian Reference
(debian-reference-LANG), which the frequency lists are not counted on.

Run once, by hand; the committed files are the yardsticks and are not regenerated to suit
any result. Needs the packages named in README.md.
"""

import collections
import gzip
import html
import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import words  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
FORTUNE_PACKAGES = {"en": "fortunes", "es": "fortunes-es", "de": "fortunes-de", "it": "fortunes-it"}
MANPAGE_PACKAGES = {"en": "manpages", "fr": "manpages-fr", "es": "manpages-es",
                    "de": "manpages-de", "it": "manpages-it"}
HANDBOOK_DIRS = {"en": "en-US", "fr": "fr-FR", "es": "es-ES", "de": "de-DE", "it": "it-IT"}
# Fortune files about computers and Debian itself are left out: they repeat the manuals.
FORTUNE_SKIP = re.compile(r"(computer|debian|linux|unix|ms$|zuse|infodrom|channel)", re.I)
ONE_LETTER = {"en": {"a", "i"}, "fr": {"a", "à", "y", "ô"}, "es": {"a", "y", "o", "e", "u"},
              "de": set(), "it": {"a", "e", "è", "i", "o"}}
TOP_ALL = 300
TOP_CONTENT = 3000
PROSE_TOKENS = 3200


def package_files(package):
    out = subprocess.run(["dpkg", "-L", package], check=True, capture_output=True, text=True)
    return [p for p in out.stdout.splitlines() if os.path.isfile(p)]


def read_text(path):
    raw = open(path, "rb").read()
    if path.endswith(".gz"):
        raw = gzip.decompress(raw)
    try:
        return raw.decode("utf-8")
    except UnicodeDecodeError:
        return raw.decode("latin-1")


_ITALIAN_ASCII_ACCENT = re.compile(r"\b([^\W\d_]*?)([aeiou])'(?![^\W\d_])")


def italian_ascii_accents(text):
    """Old Italian fortunes write è as e' and perché as perche'."""
    def mend(m):
        stem, vowel = m.group(1), m.group(2)
        if (stem + vowel).lower() in ("po", "mo", "di", "to", "va", "fa", "sta", "da"):
            return m.group(0)
        if vowel == "e" and (stem.lower().endswith("ch") or stem.lower() in ("n", "s", "tr")) and stem:
            return stem + "é"
        return stem + {"a": "à", "e": "è", "i": "ì", "o": "ò", "u": "ù"}[vowel]
    return _ITALIAN_ASCII_ACCENT.sub(mend, text)


def fortune_text(language):
    package = FORTUNE_PACKAGES.get(language)
    if not package:
        return ""
    files = [p for p in package_files(package) if "/fortunes/" in p
             and not p.endswith((".dat", ".u8")) and not os.path.basename(p).startswith("README")]
    parts = []
    for path in sorted(files):
        if FORTUNE_SKIP.search(os.path.basename(path)) or "/off/" in path:
            continue
        u8 = path + ".u8"
        text = read_text(u8 if os.path.exists(u8) else path)
        # Overstruck (backspaced) characters keep their last letter.
        text = re.sub(r".\x08", "", text)
        if language == "it":
            text = italian_ascii_accents(text)
        parts.append(text)
    return "\n".join(parts)


_ROFF_ESCAPE = re.compile(r"\\(?:f(?:\[[^\]]*\]|\(..|.)|\(..|\[[^\]]*\]|\*(?:\(..|.)|s[-+]?\d|[-&e|^0 ~c%])")
_ROFF_TEXT_MACRO = re.compile(r"^\.(?:B|I|BR|RB|IR|RI|BI|IB|SH|SS|SM|SB)\s+(.*)$")


def manpage_text(language):
    parts = []
    for path in sorted(package_files(MANPAGE_PACKAGES[language])):
        if "/man/" not in path or not re.search(r"\.\d\w*(\.gz)?$", path):
            continue
        for line in read_text(path).splitlines():
            m = _ROFF_TEXT_MACRO.match(line)
            if m:
                line = m.group(1).replace('"', " ")
            elif line.startswith((".", "'")):
                continue
            parts.append(_ROFF_ESCAPE.sub(" ", line))
    return "\n".join(parts)


_DROPPED_ELEMENTS = re.compile(r"<(pre|code|script|style|tt|kbd|samp)\b.*?</\1>", re.S | re.I)
_TAG = re.compile(r"<[^>]+>")


def html_text(markup):
    markup = _DROPPED_ELEMENTS.sub(" ", markup)
    return html.unescape(_TAG.sub(" ", markup))


def handbook_text(language):
    folder = "/usr/share/doc/debian-handbook/html/" + HANDBOOK_DIRS[language]
    files = [os.path.join(folder, n) for n in sorted(os.listdir(folder)) if n.endswith(".html")]
    return "\n".join(html_text(read_text(p)) for p in files)


def load_word_file(name):
    out = set()
    for line in open(os.path.join(HERE, "stopwords", name), encoding="utf-8"):
        out.update(w.lower() for w in line.split("#", 1)[0].split())
    return out


def drop_english_lines(text, language):
    """Translated manuals leave some strings in English: drop lines that read as English."""
    if language == "en":
        return text
    english, own = load_word_file("en.txt"), load_word_file(language + ".txt")
    kept = []
    for line in text.splitlines():
        toks = [t.lower() for t in words.tokens(line, language)]
        en = sum(1 for t in toks if t in english and t not in own)
        ow = sum(1 for t in toks if t in own and t not in english)
        if en > ow:
            continue
        kept.append(line)
    return "\n".join(kept)


def count(text, language):
    counts = collections.Counter()
    for token in words.tokens(text, language):
        if len(token) == 1 and token.lower() not in ONE_LETTER[language]:
            continue
        counts[token] += 1
    return counts




def ranked(language, sources):
    """(form, score, sources it occurs in, lower-case share) by falling score."""
    by_key = collections.defaultdict(lambda: {"forms": collections.Counter(), "score": 0.0,
                                              "sources": 0, "lower": 0, "total": 0})
    for counts in sources:
        total = sum(counts.values())
        seen = set()
        for form, n in counts.items():
            key = form.lower()
            entry = by_key[key]
            entry["forms"][form] += n
            entry["score"] += n / total
            entry["total"] += n
            if form == key:
                entry["lower"] += n
            seen.add(key)
        for key in seen:
            by_key[key]["sources"] += 1
    rows = []
    for key, e in by_key.items():
        if e["sources"] < 2:
            continue
        rows.append((key, e["forms"].most_common(1)[0][0], e["score"], e["sources"], e["lower"] / e["total"]))
    rows.sort(key=lambda r: (-r[2], r[0]))
    return rows


def capitalised_elsewhere(all_rows):
    """Keys written with a capital most of the time in at least three languages: names."""
    votes = collections.Counter()
    for language, rows in all_rows.items():
        if language == "de":
            continue
        for key, _form, _score, _n, lower_share in rows[:20000]:
            if lower_share < 0.3:
                votes[key] += 1
    return {k for k, v in votes.items() if v >= 3}


def write_frequency(language, rows, names, n_sources_used, english_share):
    stop = load_word_file(language + ".txt")
    technical = load_word_file("technical.txt")
    jargon = [re.compile(pattern) for pattern in load_word_file("jargon.txt")]
    # English words left in the translations are not words of the other languages.
    english_only = load_word_file("en.txt") - stop if language != "en" else set()
    path = os.path.join(HERE, "frequency-%s.tsv" % language)
    kept = []
    for key, form, score, n_sources, lower_share in rows:
        if key in names or key in technical or key in english_only:
            continue
        if any(pattern.fullmatch(key) for pattern in jargon):
            continue
        if len(form) > 1 and form.isupper():
            continue  # headings and acronyms
        if language != "en" and key not in stop and english_share.get(key, 0.0) > 3 * score / n_sources_used:
            continue  # an English word left in the translated text (socket, free, script)
        if language != "de" and lower_share < 0.3:
            continue  # a name or an acronym
        if not re.search(r"[aeiouyàâäéèêëíìîïóòôöúùûüœæ]", key):
            continue  # command names and abbreviations such as ls, cd, dpkg
        # German nouns keep their capital; other German words are written in lower case.
        display = form if language == "de" and lower_share < 0.25 else key
        kept.append((display, score, key in stop))
    with open(path, "w", encoding="utf-8") as f:
        f.write("# Commonest words of %s running text, most frequent first (see README.md).\n" % language)
        f.write("# rank\tword\tper million\tclass (function or content)\n")
        content = 0
        for rank, (display, score, is_stop) in enumerate(kept, 1):
            if rank > TOP_ALL and (is_stop or content >= TOP_CONTENT):
                if content >= TOP_CONTENT:
                    break
                continue
            if not is_stop:
                content += 1
            f.write("%d\t%s\t%.1f\t%s\n" % (rank, display, score / n_sources_used * 1e6, "function" if is_stop else "content"))


def write_prose(language):
    folder = "/usr/share/debian-reference"
    paragraphs = []
    n = 0
    for name in sorted(os.listdir(folder)):
        if not name.endswith(".%s.html" % language) or not name.startswith("ch"):
            continue
        markup = read_text(os.path.join(folder, name))
        for para in re.findall(r"<p>(.*?)</p>", markup, re.S):
            text = " ".join(html_text(para).split())
            toks = words.tokens(text, language)
            if len(toks) < 12:
                continue
            paragraphs.append(text)
            n += len(toks)
            if n >= PROSE_TOKENS:
                break
        if n >= PROSE_TOKENS:
            break
    with open(os.path.join(HERE, "prose-%s.txt" % language), "w", encoding="utf-8") as f:
        f.write("\n\n".join(paragraphs) + "\n")


def main():
    all_rows = {}
    used = {}
    for language in words.LANGUAGES:
        texts = (fortune_text(language), manpage_text(language), handbook_text(language))
        sources = [count(drop_english_lines(t, language), language) for t in texts if t]
        all_rows[language] = ranked(language, sources)
        used[language] = len(sources)
        print(language, [sum(c.values()) for c in sources], file=sys.stderr)
    names = capitalised_elsewhere(all_rows)
    english_share = {r[0]: r[2] / used["en"] for r in all_rows["en"]}
    for language in words.LANGUAGES:
        write_frequency(language, all_rows[language], names, used[language], english_share)
        write_prose(language)


if __name__ == "__main__":
    main()
