// The translations between the five languages that the FreeDict dictionaries give: every
// word of each language once, and for each of the ten language pairs the links between
// words that a dictionary of the pair gives as translations of each other, in either
// direction, with how early the dictionary gives them. It also keeps the parts of speech
// and genders the sources tag each word with.
#pragma once

#include <array>
#include <climits>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "importer/freedict_entry.h"
#include "importer/freedict_pairs.h"

namespace quilmar::importer {

inline constexpr int PAIR_COUNT = 10;

// The index 0 to 9 of the pair of two different languages, in either order.
int pair_index(Language a, Language b);

// What the dictionaries of a pair say of two words. "low" is the dictionary whose
// headword is in the language of lower index (English before French, ..., German before
// Italian), "high" the other.
struct Link {
  // Best place in each dictionary that gives the link: sense number * 16 + place in the
  // sense, each up to 15; INT_MAX where that dictionary does not give it.
  int low_rank = INT_MAX;
  int high_rank = INT_MAX;
  bool from_low() const { return low_rank != INT_MAX; }
  bool from_high() const { return high_rank != INT_MAX; }
  bool both_ways() const { return from_low() && from_high(); }
};

// A link's strength: given both ways, and early, counts more.
int link_weight(const Link& link);

// What the sources tag a word with.
struct WordTags {
  unsigned pos_mask = 0;  // a bit per PartOfSpeech (pos_bit)
  std::array<int, 4> gender_votes{};  // by Gender value
  Gender gender() const;  // the gender most tags give, none on a tie or without tags
};

class TranslationGraph {
 public:
  using WordId = int;

  // The word's id, adding it when it is new.
  WordId intern(Language language, std::string_view word);
  std::optional<WordId> find(Language language, std::string_view word) const;
  const std::string& word(Language language, WordId id) const { return words_[slot(language)][static_cast<std::size_t>(id)]; }
  std::size_t word_count(Language language) const { return words_[slot(language)].size(); }

  // A dictionary from language `from` gives `to_word` for `from_word`, at rank.
  void add_translation(Language from, WordId from_word, Language to, WordId to_word, int rank);
  void add_tags(Language language, WordId word, const Grammar& grammar);

  // Sorts every word's neighbours, best link first; call once after the last addition.
  void finish();

  const Link* link(Language a, WordId word_a, Language b, WordId word_b) const;
  // The words of language b linked to word_a, best link first (after finish).
  const std::vector<WordId>& neighbours(Language a, WordId word_a, Language b) const;
  // How widely the sources use a word: twice the binary logarithm of its number of links
  // (0 to about 20). Among senses confirmed alike, the one of common words is the one a writer means.
  int popularity(Language language, WordId word) const { return popularity_[slot(language)][static_cast<std::size_t>(word)]; }
  const WordTags& tags(Language language, WordId word) const { return tags_[slot(language)][static_cast<std::size_t>(word)]; }
  std::size_t link_count(int pair) const { return links_[static_cast<std::size_t>(pair)].size(); }

 private:
  static std::size_t slot(Language language) { return static_cast<std::size_t>(language); }
  static std::uint64_t key(Language a, WordId word_a, Language b, WordId word_b);

  std::array<std::vector<std::string>, LANGUAGE_COUNT> words_;
  std::array<std::unordered_map<std::string, WordId>, LANGUAGE_COUNT> ids_;
  std::array<std::vector<WordTags>, LANGUAGE_COUNT> tags_;
  std::array<std::vector<int>, LANGUAGE_COUNT> popularity_;
  std::array<std::unordered_map<std::uint64_t, Link>, PAIR_COUNT> links_;
  // neighbours_[a][b][word of a]: linked words of b.
  std::array<std::array<std::vector<std::vector<WordId>>, LANGUAGE_COUNT>, LANGUAGE_COUNT> neighbours_;
};

}  // namespace quilmar::importer
