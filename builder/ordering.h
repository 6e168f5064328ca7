// The order of entries in the file and the index built on it.
//
// Entries are sorted by their first two characters lower-cased; then by the case of the
// second character: a lower-case letter before an upper-case one (and before neither);
// then by those two characters as they stand (so each first-level record covers every
// entry of its two characters), then by the rest lower-cased, then by the whole text. So
// among first-level records of one case, among block records and among the entries below
// them, lower-cased text never descends; and since 0x13 sorts below every printable
// character, a key comes before the longer keys it begins.
//
// The format leaves free which of two records that differ only in the case of their
// second character comes first. The lower-case one does: the search takes records in
// file order, so "ciudad" comes before "Ciudad de México" and "schlafen" before
// "Schläfen" among the matches of a word.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "builder/build_entry.h"

namespace quilmar::builder {

bool entry_order_less(std::string_view a, std::string_view b);
void sort_entries(std::vector<BuildEntry>& entries);

// One block record and its leaf: the run of sorted entries sharing their first three
// characters, and the leaf's split length.
struct LeafPlan {
  std::size_t first = 0;  // index of the first entry of the run
  std::size_t count = 0;
  int split = 0;
};

// One first-level record: a run of at most 127 leaves sharing their first two characters.
struct IndexRecordPlan {
  std::size_t first_leaf = 0;
  std::size_t leaf_count = 0;
};

struct IndexPlan {
  std::vector<LeafPlan> leaves;
  std::vector<IndexRecordPlan> records;
};

// Every entry must have at least three characters.
IndexPlan plan_index(const std::vector<BuildEntry>& sorted);

}  // namespace quilmar::builder
