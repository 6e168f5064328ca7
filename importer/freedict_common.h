// The common words of everyday English, as the sources themselves rank them: the words
// that all eight dictionaries with English use, as headword or whole translation, in the
// order of how often they use them. The importer writes the list beside the dictionary
// source and checks that the first of them find a well-confirmed meaning.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "importer/freedict_load.h"
#include "importer/freedict_meanings.h"

namespace quilmar::importer {

struct CommonWord {
  std::string word;
  int count = 0;
};

// The words all eight dictionaries use, most used first (then in byte order), at most limit.
std::vector<CommonWord> common_english_words(const std::map<std::string, EnglishUse>& use, std::size_t limit);

// common-words.tsv: header comment lines, then "word TAB count" a line, most used first.
std::string common_words_file(const std::vector<CommonWord>& words, const std::string& header_comment);

struct CommonCoverage {
  std::size_t checked = 0;
  std::size_t covered = 0;  // with a meaning confirmed on min_confirmations pairs or more
  std::size_t shown = 0;    // of those, with such a meaning that shows the word itself
};

// How many of the first `first` words reach a meaning confirmed on min_confirmations
// pairs, as its English translation or as an extra English headword.
CommonCoverage common_coverage(const std::vector<CommonWord>& words, std::size_t first,
                               const ImportedDictionary& dictionary, int min_confirmations);

}  // namespace quilmar::importer
