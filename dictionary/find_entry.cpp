// The word search over the three-level index: first-level records are pruned by the
// key's first two characters, block records by its first three (for keys of three or
// more), the records of split leaves by the first three to seven; every stream left is
// scanned by scan_stream with the search's test (the mode's match rule). Matches are counted in index order
// across the whole search. The records of the key's pair come from the accelerator built
// at opening, in file order, so no other record is read.
#include <algorithm>
#include <array>
#include <string>

#include "dictionary/engine_state.h"
#include "dictionary/index_walk.h"
#include "dictionary/key_text.h"
#include "dictionary/match_rules.h"
#include "dictionary/match_tests.h"

namespace quilmar::dictionary {
namespace {

// Outcome of one leaf: found, format error, nothing found, or reading allowance spent.
enum class LeafOutcome { found, format_error, none, spent };

// Whether a leaf record with this prefix (E characters) can hold entries of the key.
bool record_may_match(std::string_view candidate, std::string_view search_key, std::size_t e) {
  if (candidate == search_key.substr(0, e)) return true;
  const std::size_t l = search_key.size();
  if (l > e) return false;
  // A short key: the record's entries begin with it, or with it less a final 's'.
  return prefix_equals(candidate, search_key, l) ||
         (l >= 1 && search_key.back() == 's' && prefix_equals(candidate, search_key, l - 1));
}

LeafOutcome search_leaf(Engine& engine, const std::array<unsigned char, 3>& prefix, const BlockRecord& block,
                        EntryTest& test) {
  const int split = read_split_length(engine, block.leaf_start, block.leaf_end);
  if (split < 0) return engine.budget_spent ? LeafOutcome::spent : LeafOutcome::none;
  if (split > format::MAX_SPLIT_LENGTH) {
    note_damage(engine, Damage::bad_split_length);
    return LeafOutcome::format_error;
  }
  std::copy(prefix.begin(), prefix.end(), engine.entry_buffer.begin());
  if (split == 0) {
    const int r = scan_stream(engine, 3, block.leaf_start + 1, block.leaf_end - block.leaf_start - 1, test);
    return r == FOUND ? LeafOutcome::found : LeafOutcome::none;
  }
  const std::size_t e = format::leaf_record_size(split);
  // Held for the whole loop: a stream kept by scan_stream may empty the cache.
  const auto records = leaf_records(engine, block.leaf_start, block.leaf_end, split);
  // The record's prefix folded, the leaf's three characters once and its own after them.
  std::array<char, 3 + format::MAX_SPLIT_LENGTH> candidate{};
  const auto& fold = fold_table();
  for (std::size_t i = 0; i < 3; ++i) candidate[i] = static_cast<char>(fold[prefix[i]]);
  for (const LeafRecord& record : *records) {
    for (std::size_t i = 3; i < e; ++i) candidate[i] = static_cast<char>(fold[record.chars[i - 3]]);
    if (!record_may_match(up_to_nul(std::string_view(candidate.data(), e)), engine.search_key, e)) continue;
    if (!charge_scan(engine, record.stream_end - record.stream_start)) return LeafOutcome::spent;
    std::copy(prefix.begin(), prefix.end(), engine.entry_buffer.begin());
    std::copy_n(record.chars.begin(), split, engine.entry_buffer.begin() + 3);
    const int r = scan_stream(engine, e, record.stream_start, record.stream_end - record.stream_start, test);
    if (r == FOUND) return LeafOutcome::found;
  }
  return LeafOutcome::none;
}

}  // namespace

int find_entry(Engine& engine, std::string_view key, int n, int mode) {
  NthMatch test(engine, n, mode);
  return find_entry(engine, key, test);
}

int find_entry(Engine& engine, std::string_view key, EntryTest& test) {
  DictionarySlot* slot = engine.slot();
  if (slot == nullptr) return NOT_FOUND;
  key = up_to_nul(key);
  const std::size_t l = key.size();
  engine.search_key = text::folded(key);
  engine.plural_key = plural_key_of(engine.search_key);
  // A sound file reads each leaf and each stream once per search.
  start_scan_budget(engine);

  // The records whose pair folds to the key's first two characters, in file order.
  if (engine.search_key.size() < 2) return NOT_FOUND;
  int outcome = NOT_FOUND;
  const auto first = static_cast<unsigned char>(engine.search_key[0]);
  const auto second = static_cast<unsigned char>(engine.search_key[1]);
  slot->accelerator.for_each(first, second, [&](std::uint32_t k) {
    const IndexRecord record = index_record(*slot, k);
    const auto block = load_block(engine, record);
    if (!block) return true;
    const char pair[2] = {static_cast<char>(first), static_cast<char>(second)};
    for (std::uint32_t j = 0; j < record.block_records(); ++j) {
      const BlockRecord entry = block_record(*slot, *block, j);
      if (!entry.valid) continue;
      const std::array<unsigned char, 3> prefix = {record.first, record.second, entry.third};
      if (l != 2) {
        const char folded3[3] = {pair[0], pair[1], static_cast<char>(fold_table()[entry.third])};
        if (!prefix_equals(engine.search_key, std::string_view(folded3, 3), 3)) continue;
      }
      switch (search_leaf(engine, prefix, entry, test)) {
        case LeafOutcome::found: outcome = FOUND; return false;
        case LeafOutcome::format_error: outcome = FORMAT_ERROR; return false;
        case LeafOutcome::spent: outcome = NOT_FOUND; return false;
        case LeafOutcome::none: break;
      }
    }
    return true;
  });
  return outcome;
}

}  // namespace quilmar::dictionary
