// The five languages of the FreeDict sources, and the cleaning that turns a source word
// into a dictionary headword.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "importer/freedict_charset.h"
#include "importer/freedict_entry.h"
#include "text/languages.h"

namespace quilmar::importer {

enum class Language : unsigned char { english, french, spanish, german, italian };
using text::LANGUAGE_COUNT;  // the five languages, in Language order

// A bit per PartOfSpeech value.
constexpr unsigned pos_bit(PartOfSpeech pos) { return 1u << static_cast<unsigned>(pos); }

struct CleanCounts {
  std::size_t transliterated = 0;  // words stored with a transliteration
  std::size_t unstorable = 0;      // words left out for a character the dictionary cannot hold
  std::size_t unfit = 0;           // words left out as no plain headword (placeholders, references)
};

// The word as a dictionary headword: characters made storable, blanks collapsed; nullopt
// for words that are no plain headword: placeholders such as "etw." or "sb.", parts in
// brackets, slashes, ellipses, affixes ("-able"), or longer than 40 characters.
std::optional<std::string> clean_word(std::string_view text, CleanCounts& counts);

}  // namespace quilmar::importer
