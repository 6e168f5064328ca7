// The entry texts a dictionary source stands for: one word entry per headword of each
// language, one numbered entry per meaning and one note entry per note and prompt
// language.
#pragma once

#include <vector>

#include "builder/build_entry.h"
#include "builder/source_reader.h"

namespace quilmar::builder {

// Word entries: 'A' + language, the headword, 0x13, its meaning numbers ascending (the
// first, then each as "+" and its increment over the one before). Every translation is a
// headword of its language; words.tsv adds more. Numbered entries: the meaning number,
// then per language 0x13, the translation, '+' and the note number (0 for none). Note
// entries: 'P' + prompt language, the note number, 0x13 and the text (empty texts are
// left out).
std::vector<BuildEntry> derive_entries(const DictionarySource& source, const SourceTexts& names);

}  // namespace quilmar::builder
