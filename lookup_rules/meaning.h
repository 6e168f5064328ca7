// A meaning as a look-up shows it: the numbered entry split into its language fields,
// each the translation and its note text in the prompt language. Text is code page 437
// (text/codepage.h converts it).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "dictionary/dictionary.h"
#include "text/languages.h"

namespace quilmar::lookup_rules {

struct TranslationRow {
  std::string translation;
  std::string note;  // in the prompt language; empty when none
  // The row as the look-up program shows it: the translation, two blanks and the note
  // (the translation alone when there is no note).
  std::string line() const { return note.empty() ? translation : translation + "  " + note; }
};

// Which dictionary a meaning comes from: the bundled one, or the user's own glossary.
enum class DictionarySource { bundled, glossary };
// "bundled" or "glossary".
std::string_view source_name(DictionarySource source);
// The label of a meaning of the user's glossary in a prompt language (0 to 4; another
// number takes English), code page 437 and ASCII alike: "[your glossary]".
std::string_view glossary_label(int prompt_language);

struct Meaning {
  std::int32_t number = 0;
  int slot = 0;  // the engine slot the meaning was fetched from
  DictionarySource source = DictionarySource::bundled;
  text::PerLanguage<TranslationRow> rows;  // in language order
  std::size_t fields = 0;  // the fields the entry has (up to five); rows past them are empty
};

// The numbered entry of a meaning split into its rows, notes fetched in prompt_language
// (0 to 4); a note whose record is missing is empty. nullopt when the entry is missing.
std::optional<Meaning> fetch_meaning(dictionary::DictionaryEngine& engine, std::int32_t number, int prompt_language);

}  // namespace quilmar::lookup_rules
