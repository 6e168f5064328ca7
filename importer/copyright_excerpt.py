#!/usr/bin/env python3
"""The part of a Debian copyright file that covers the files the dictionary source is read from.

    copyright_excerpt.py COPYRIGHT [PATTERN...]

A copyright file in the machine-readable format (its first paragraph has a Format field) is
cut down to its header paragraph, the Files paragraphs that name one of the PATTERNs exactly
(say "debian/*" or "eng-fra/*"), and the stand-alone License paragraphs those Files paragraphs
refer to. Several of the packages carry the copyright of a whole source tree of dictionaries,
most of which the importer never reads. A file in another format, or given no PATTERN, is
printed whole. The result goes to standard output.
"""
import re
import sys


def paragraphs(text):
    """The blank-line separated paragraphs of text, each as its list of lines."""
    found, current = [], []
    for line in text.splitlines():
        if line.strip():
            current.append(line)
        elif current:
            found.append(current)
            current = []
    if current:
        found.append(current)
    return found


def field(paragraph, name):
    """The value of a field on its first line, or None."""
    prefix = name + ":"
    for line in paragraph:
        if line.startswith(prefix):
            return line[len(prefix):].strip()
    return None


def licence_names(expression):
    """The licence names of a License expression such as "GPL-3+ or LGPL-2.1+"."""
    return {name for name in re.split(r"\s+(?:or|and)\s+|,\s*", expression) if name}


def excerpt(text, patterns):
    r"""The paragraphs of text that cover the patterns (see above).

    >>> text = ("Format: x\n\nFiles: debian/*\nLicense: GPL-3+\n\n"
    ...         "Files: eng-fra/*\nLicense: GPL-2+ or MIT\n\nFiles: eng-pol/*\nLicense: GFDL-1.2+\n\n"
    ...         "License: GPL-2+\n text\n\nLicense: GFDL-1.2+\n text\n\nLicense: GPL-3+\n text\n")
    >>> print(excerpt(text, ["eng-fra/*"]))
    Format: x
    <BLANKLINE>
    Files: eng-fra/*
    License: GPL-2+ or MIT
    <BLANKLINE>
    License: GPL-2+
     text
    <BLANKLINE>
    >>> excerpt(text, []) == text and excerpt("Files: *\nLicense: x\n", ["*"]) == "Files: *\nLicense: x\n"
    True
    """
    parts = paragraphs(text)
    if not patterns or not parts or field(parts[0], "Format") is None:
        return text
    wanted = set(patterns)
    kept, used = [parts[0]], set()
    for paragraph in parts[1:]:
        files = field(paragraph, "Files")
        if files is not None and wanted & set(files.split()):
            kept.append(paragraph)
            used |= licence_names(field(paragraph, "License") or "")
    for paragraph in parts[1:]:
        if field(paragraph, "Files") is None and field(paragraph, "License") in used:
            kept.append(paragraph)
    return "\n\n".join("\n".join(p) for p in kept) + "\n"


def main():
    if len(sys.argv) < 2:
        sys.exit("usage: copyright_excerpt.py COPYRIGHT [PATTERN...]")
    with open(sys.argv[1], encoding="utf-8") as source:
        sys.stdout.write(excerpt(source.read(), sys.argv[2:]))


if __name__ == "__main__":
    main()
