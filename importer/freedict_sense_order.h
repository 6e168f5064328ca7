// The numbering of the meanings. A headword's results come in ascending meaning number,
// and the numbers are one order for all headwords of all five languages; so the order is
// built from what each headword wants, commonest headwords first. A headword wants first
// the meanings whose row shows it (spring the season before the jump, whose row reads
// jump), then those it is another confirmed word of, then those it is a form of; among
// meanings of one kind, the one whose words it is linked to most strongly (the
// dictionaries list a word's main sense first: noche gives night before evening). Each
// wish is kept unless an earlier, commoner headword's wishes already order the two
// meanings the other way.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "importer/freedict_frequency.h"
#include "importer/freedict_graph.h"
#include "importer/freedict_meanings.h"

namespace quilmar::importer {

struct SenseOrderCounts {
  std::size_t wishes = 0;    // pairs of meanings some headword wants in an order
  std::size_t refused = 0;   // of those, ordered the other way by commoner headwords
};

// A reviewed wish that no rule can tell: headword's first result is the meaning whose
// row in row_language reads row_word (the: le / el / der / il before la / la / die / la).
struct ForcedOrder {
  Language language;
  std::string headword;
  Language row_language;
  std::string row_word;
};

// The reviewed list: language, headword, row language, row word, reason, tab-separated;
// # starts a comment line. nullopt with error (file, line and cause) on a bad line.
std::optional<std::vector<ForcedOrder>> read_forced_orders(const std::filesystem::path& path, std::string& error);

// Renumbers dictionary.meanings (and the meaning numbers of its words) in place; the
// forced wishes go before all others.
SenseOrderCounts order_meanings(ImportedDictionary& dictionary, const TranslationGraph& graph,
                                const WordFrequency& frequency, const std::vector<ForcedOrder>& forced = {});

// An order of n items that keeps the edges added so far acyclic: an edge that would close
// a cycle is refused. Starts as 0, 1, ..., n - 1 and moves only the items an edge needs
// moved (the dynamic topological order of Pearce and Kelly).
class GrowingOrder {
 public:
  explicit GrowingOrder(std::size_t n);
  // Wants before ahead of after; false (and nothing changes) when the edges already
  // order after ahead of before.
  bool add(std::size_t before, std::size_t after);
  std::size_t place(std::size_t item) const { return place_[item]; }

 private:
  bool reaches(std::size_t from, std::size_t target, std::size_t upper, std::vector<std::size_t>& seen);
  void reaching(std::size_t to, std::size_t lower, std::vector<std::size_t>& seen);

  std::vector<std::vector<std::size_t>> out_;
  std::vector<std::vector<std::size_t>> in_;
  std::vector<std::size_t> place_;  // item -> place
  std::vector<std::size_t> item_;   // place -> item
  std::vector<char> mark_;
};

}  // namespace quilmar::importer
