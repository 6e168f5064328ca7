// Looking a word up the way the look-up program does, for tools that print what it would
// show: the typed word cleaned, the meaning numbers of its word entries collected, each
// meaning's five translations with their notes in the prompt language, and the nearby
// words of a word the dictionary lacks. All text is code page 437.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dictionary/dictionary.h"

namespace quilmar::tools {

inline constexpr int LANGUAGES = 5;

// Trailing white space (9 to 13 and blank) removed, then leading blanks, digits and
// punctuation, as the look-up program cleans a typed word. Empty when nothing is left.
std::string clean_typed_word(std::string_view word);

// The key of a word: 'A' + language, then the word.
std::string word_key(int language, std::string_view word);

// The meaning numbers of a word key, in the order the look-up program shows them: those
// of each matching word entry in turn (its number, then each "+" increment added to the
// one before), each once, at most 24 for a key shorter than three characters and 80
// otherwise. Empty when the dictionary has no entry for the key.
std::vector<std::int32_t> collect_meaning_numbers(dictionary::DictionaryEngine& engine, std::string_view key);

struct TranslationRow {
  std::string translation;
  std::string note;  // in the prompt language; empty when none
  // The row as the look-up program shows it: the translation, two blanks and the note.
  std::string line() const { return note.empty() ? translation : translation + "  " + note; }
};

struct Meaning {
  std::int32_t number = 0;
  std::array<TranslationRow, LANGUAGES> rows;
};

// The numbered entry of a meaning split into its five rows, notes fetched in the prompt
// language (0 to 4); nullopt when the entry is missing.
std::optional<Meaning> fetch_meaning(dictionary::DictionaryEngine& engine, std::int32_t number, int prompt_language);

// The nearby words of a key the dictionary lacks: the keys of its language around it,
// among words with a lower-case and with an upper-case initial, merged alphabetically,
// without the language letter.
std::vector<std::string> nearby_words(dictionary::DictionaryEngine& engine, std::string_view key);

// The name of a language in a prompt language, as the message file gives it (UTF-8).
std::string_view language_name(int language, int prompt_language);

}  // namespace quilmar::tools
