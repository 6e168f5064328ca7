#!/usr/bin/env python3
"""Writes the content of a Quilmar dictionary source (meanings.tsv, notes.tsv, words.tsv)
in the formats of the peers, and the word lists the benchmark looks up.

For every English headword (each English translation of meanings.tsv, and each English
line of words.tsv) one definition holds what quilmar-dict lookup shows for it: each
meaning with its translations, and the note of each translation in English. The English
row is left out where it only repeats the headword; language labels are left out when
the source has a single target language.

OUT_DIR gets:
  dictd/quilmar.c5            input of `dictfmt -c5` (headwords sharing a definition are
                              joined with %%%, for --headword-separator)
  stardict/quilmar.ifo .idx   a StarDict 2.4.2 dictionary (sametypesequence=m); its
  stardict/quilmar.dict       .dict is to be compressed with dictzip
  all/...                     the same for the headwords of all five languages (every
                              direction the Quilmar file serves), for the size table
  words/found.txt             1,000 English headwords, one a line (repeated in turn when
                              the source has fewer), every one a plain lower-case word
  words/found10k.txt          10,000 English headwords the same way
  words/found1.txt            one of them, for the single look-up
  words/absent1.txt           a misspelt word that no database holds

usage: to_peers.py SOURCE_DIR OUT_DIR
"""
import os
import re
import sys

LANGUAGES = ["en", "fr", "es", "de", "it"]
NAMES = ["English", "French", "Spanish", "German", "Italian"]
LOOKUPS = 1000
MANY_LOOKUPS = 10000


def data_lines(path):
    if not os.path.exists(path):
        return
    with open(path, encoding="utf-8-sig") as f:
        for line in f:
            line = line.rstrip("\n").rstrip("\r")
            if not line.strip(" \t") or line.lstrip(" \t").startswith("#"):
                continue
            yield [field.strip(" \r") for field in line.split("\t")]


def language_index(name):
    name = name.lower()
    for i, (code, english) in enumerate(zip(LANGUAGES, NAMES)):
        if name in (code, english.lower(), str(i)):
            return i
    raise SystemExit(f"to_peers: unknown language {name!r}")


def read_source(folder):
    notes = {int(f[0]): f[1:6] for f in data_lines(os.path.join(folder, "notes.tsv"))}
    meanings = []
    for f in data_lines(os.path.join(folder, "meanings.tsv")):
        rows = []
        for l in range(5):
            note = f[2 + 2 * l]
            rows.append((f[1 + 2 * l], int(note) if note else 0))
        meanings.append(rows)
    headwords = [dict() for _ in LANGUAGES]  # word -> sorted set of meaning numbers
    for number, rows in enumerate(meanings):
        for l, (word, _) in enumerate(rows):
            if word:
                headwords[l].setdefault(word, set()).add(number)
    for f in data_lines(os.path.join(folder, "words.tsv")):
        l = language_index(f[0])
        for item in re.split(r"[ ,]+", " ".join(f[2:]).strip()):
            headwords[l].setdefault(f[1], set()).add(int(item))
    return meanings, notes, headwords


def definition(word, language, numbers, meanings, notes, labelled):
    out = []
    numbers = sorted(numbers)
    for i, number in enumerate(numbers):
        rows = []
        for l, (translation, note) in enumerate(meanings[number]):
            if not translation or (l == language and translation == word and not note):
                continue
            text = translation
            if note and notes.get(note) and notes[note][0]:
                text += f" ({notes[note][0]})"
            rows.append(f"{NAMES[l]}: {text}" if labelled else text)
        body = ("\n" if labelled else "; ").join(rows)
        if len(numbers) > 1:
            indent = "\n" + " " * (len(str(i + 1)) + 2)
            body = f"{i + 1}. " + body.replace("\n", indent)
        out.append(body)
    return "\n".join(out)


def databases(meanings, notes, headwords, languages):
    """(headwords, definition) pairs, headwords that share a definition together."""
    targets = {l for rows in meanings for l, (t, _) in enumerate(rows) if t and l != 0}
    labelled = len(targets) > 1 or languages != [0]
    by_text = {}
    for l in languages:
        for word, numbers in sorted(headwords[l].items()):
            text = definition(word, l, numbers, meanings, notes, labelled)
            by_text.setdefault(text, []).append(word)
    return [(words, text) for text, words in by_text.items()]


def write_dictfmt_input(path, entries):
    with open(path, "w", encoding="utf-8", newline="\n") as out:
        for words, text in entries:
            out.write("_____\n\n" + "%%%".join(words) + "\n" + text + "\n\n")


def stardict_key(word):
    raw = word.encode("utf-8")
    return (raw.lower(), raw)  # g_ascii_strcasecmp, then strcmp: what sdcv's search expects


def write_stardict(folder, name, entries):
    os.makedirs(folder, exist_ok=True)
    data = bytearray()
    index = []
    for words, text in entries:
        raw = text.encode("utf-8")
        for word in words:
            index.append((stardict_key(word), len(data), len(raw)))
        data += raw
    index.sort()
    idx = bytearray()
    for (_, word), offset, size in index:
        idx += word + b"\0" + offset.to_bytes(4, "big") + size.to_bytes(4, "big")
    with open(os.path.join(folder, name + ".dict"), "wb") as f:
        f.write(data)
    with open(os.path.join(folder, name + ".idx"), "wb") as f:
        f.write(idx)
    with open(os.path.join(folder, name + ".ifo"), "w", encoding="utf-8", newline="\n") as f:
        f.write("StarDict's dict ifo file\nversion=2.4.2\n"
                f"wordcount={len(index)}\nidxfilesize={len(idx)}\nbookname={name}\n"
                "sametypesequence=m\n")


def write_words(folder, headwords):
    english = sorted(w for w in headwords[0] if re.fullmatch(r"[a-z]{3,}", w))
    if not english:
        raise SystemExit("to_peers: no plain English headword to look up")
    os.makedirs(folder, exist_ok=True)
    # A spread over the alphabet, in a fixed order.
    step = max(1, len(english) // LOOKUPS)
    chosen = english[::step][:LOOKUPS]
    found = [chosen[i % len(chosen)] for i in range(LOOKUPS)]
    one = english[len(english) // 2]
    known = {w.lower() for l in headwords for w in l}
    absent = None
    for word in [one] + english:
        for i in range(1, len(word) - 1):  # swap two inner letters: a typing error
            candidate = word[:i] + word[i + 1] + word[i] + word[i + 2:]
            if candidate.lower() not in known and not candidate.endswith("s"):
                absent = candidate
                break
        if absent:
            break
    step = max(1, len(english) // MANY_LOOKUPS)
    chosen = english[::step][:MANY_LOOKUPS]
    many = [chosen[i % len(chosen)] for i in range(MANY_LOOKUPS)]
    for name, lines in (("found.txt", found), ("found10k.txt", many), ("found1.txt", [one]),
                        ("absent1.txt", [absent])):
        with open(os.path.join(folder, name), "w") as f:
            f.write("\n".join(lines) + "\n")


def main():
    if len(sys.argv) != 3:
        raise SystemExit(__doc__.split("\n\n")[-1])
    source, out = sys.argv[1], sys.argv[2]
    meanings, notes, headwords = read_source(source)
    english = databases(meanings, notes, headwords, [0])
    every = databases(meanings, notes, headwords, list(range(5)))
    os.makedirs(os.path.join(out, "dictd"), exist_ok=True)
    os.makedirs(os.path.join(out, "all", "dictd"), exist_ok=True)
    write_dictfmt_input(os.path.join(out, "dictd", "quilmar.c5"), english)
    write_dictfmt_input(os.path.join(out, "all", "dictd", "quilmar-all.c5"), every)
    write_stardict(os.path.join(out, "stardict"), "quilmar", english)
    write_stardict(os.path.join(out, "all", "stardict"), "quilmar-all", every)
    write_words(os.path.join(out, "words"), headwords)
    print(f"to_peers: {len(meanings)} meanings, {sum(len(w) for w, _ in english)} English headwords, "
          f"{sum(len(w) for w, _ in every)} headwords of all languages", file=sys.stderr)


if __name__ == "__main__":
    main()
