// How common a word is in each language, as the dictionaries themselves use it: how often
// it occurs, as a whole word, in the headwords and translations of the seventeen
// dictionaries (a word common in speech heads many phrases and turns up in many
// translations: "eau" in "eau douce", "bouteille d'eau"). The importer reads it to choose
// the commonest word of a row and the commonest sense of a headword.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "importer/freedict_pairs.h"

namespace quilmar::importer {

class WordFrequency {
 public:
  // One headword or translation of a dictionary, in language: counts the item as a whole
  // and each of its words.
  void add_item(Language language, std::string_view item);

  // How often word occurs: for a single word, its occurrences as a word of any item; for
  // a phrase, its occurrences as a whole item. 0 for a word never seen.
  int count(Language language, std::string_view word) const;

  // The words of language, most frequent first (then in byte order), at most limit.
  std::vector<std::string> commonest(Language language, std::size_t limit) const;

  // Makes the ranks; call once after the last item.
  void finish();
  // Place of a single word in commonest() (0 for the commonest); SIZE_MAX for a word never seen.
  std::size_t rank(Language language, std::string_view word) const;

 private:
  static std::size_t slot(Language language) { return static_cast<std::size_t>(language); }
  std::array<std::unordered_map<std::string, int>, LANGUAGE_COUNT> words_;
  std::array<std::unordered_map<std::string, int>, LANGUAGE_COUNT> items_;
  std::array<std::unordered_map<std::string, std::size_t>, LANGUAGE_COUNT> ranks_;
};

// The words of an item: runs of letters (and of the characters beyond ASCII), split at
// blanks, punctuation, digits and apostrophes ("l'eau" is "l" and "eau").
std::vector<std::string_view> item_words(std::string_view item);

}  // namespace quilmar::importer
