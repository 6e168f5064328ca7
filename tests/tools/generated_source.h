// Dictionary sources made up from a seed, with what a look-up must find in them: accented
// words of every language, capitals, digits, shared prefixes, plural and -ies forms, very
// long entries, words with many meanings, and runs of headwords that force split leaves
// and first-level records cut at 127 block records.
#pragma once

#include <array>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "builder/builder.h"

namespace quilmar::tools::testing {

struct ExpectedMeaning {
  std::array<std::string, 5> translation;  // code page 437
  std::array<long, 5> note{};
};

struct GeneratedSource {
  builder::SourceTexts texts;
  std::vector<ExpectedMeaning> meanings;
  std::map<long, std::array<std::string, 5>> notes;             // code page 437, by prompt language
  std::map<std::pair<int, std::string>, std::vector<long>> words;  // (language, headword) -> meanings, ascending
};

// meaning_count meanings; with crowded, also 300 headwords of one pair whose second
// letters alternate in case and 200 of one five-letter prefix.
GeneratedSource generate_source(unsigned seed, int meaning_count, bool crowded);

}  // namespace quilmar::tools::testing
