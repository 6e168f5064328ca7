"""Tokens of running text, the same way for the yardstick builder and the measurer.

A token is a run of letters. French and Italian elisions stay attached to their article or
pronoun (l', d', qu', dell', un') and are split from the word that follows; English and
German keep an inner apostrophe (don't, geht's). Hyphens, digits and other marks separate.
"""

import re

LANGUAGES = ("en", "fr", "es", "de", "it")

_LETTERS = r"[^\W\d_]"
_ELIDING = {"fr", "it"}
# Words whose apostrophe is not an elision.
_UNSPLIT = {"aujourd'hui", "presqu'île", "prud'homme", "prud'hommes", "quelqu'un", "quelqu'une"}

_TOKEN_INNER = re.compile(rf"{_LETTERS}+(?:'{_LETTERS}+)*")
_TOKEN_ELIDED = re.compile(rf"{_LETTERS}+'(?={_LETTERS})|{_LETTERS}+")


_ONE_TOKEN = re.compile(rf"{_LETTERS}+(?:'{_LETTERS}+)*'?")


def is_token(word):
    """Whether word is one token as tokens() makes them (an elided l' included)."""
    return bool(_ONE_TOKEN.fullmatch(word))


def normalise(text):
    """Typographic apostrophes become the plain one."""
    return text.replace("\u2019", "'").replace("\u02bc", "'")


def tokens(text, language):
    """The tokens of text, in order."""
    text = normalise(text)
    if language not in _ELIDING:
        return _TOKEN_INNER.findall(text)
    out = []
    for chunk in _TOKEN_INNER.findall(text):
        if chunk.lower() in _UNSPLIT:
            out.append(chunk)
        else:
            out.extend(_TOKEN_ELIDED.findall(chunk))
    return out
