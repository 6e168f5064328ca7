// The headword table of the suggestions and its ranking. Each word and its folded form
// sit side by side in a pool; the index groups them by length (a counting sort that
// keeps the dictionary's order within a length) and points into the pools, which a
// listing read in parts keeps as they were filled, so that building the table on the
// first absent word of a language costs little beside decoding its entries.
#include "dictionary/similar_words.h"

#include <algorithm>
#include <cstdint>

#include "dictionary/edit_distance.h"
#include "text/charmap.h"

namespace quilmar::dictionary {

std::optional<Headword> word_entry_headword(std::string_view entry) {
  const std::size_t separator = entry.find('\x13');
  if (separator == std::string_view::npos || separator < 2) return std::nullopt;
  const std::string_view body = entry.substr(separator + 1);
  const auto steps = std::count_if(body.begin(), body.end(), [](char c) { return c == '+' || c == '='; });
  return Headword{std::string(entry.substr(1, separator - 1)), 1 + static_cast<int>(steps)};
}

HeadwordTable::HeadwordTable() {
  for (std::size_t b = 0; b < fold_.size(); ++b)
    fold_[b] = static_cast<char>(text::fold_char(static_cast<unsigned char>(b)));
}

HeadwordTable::HeadwordTable(const std::vector<Headword>& words) : HeadwordTable() {
  for (const Headword& headword : words) add(headword.word, headword.meanings);
  index();
}

void HeadwordTable::add(std::string_view word, int meanings) {
  if (word.empty() || indexed_) return;
  if (!entries_.empty()) {
    Entry& last = entries_.back();
    if (std::string_view(pool_).substr(last.offset, last.length) == word) {
      last.meanings += meanings;
      return;
    }
  }
  // A dictionary file is far below 4 GB, so are its headwords together, twice.
  if (pool_.size() + 2 * word.size() > UINT32_MAX) return;
  const auto offset = static_cast<std::uint32_t>(pool_.size());
  // The word twice, the second copy then folded in place.
  pool_.append(word).append(word);
  const auto folded = pool_.end() - static_cast<std::ptrdiff_t>(word.size());
  std::transform(folded, pool_.end(), folded, [fold = fold_.data()](char c) { return fold[static_cast<unsigned char>(c)]; });
  entries_.push_back(Entry{offset, static_cast<std::uint32_t>(word.size()), meanings,
                           byte_set(std::string_view(pool_).substr(offset + word.size()))});
}

void HeadwordTable::index() {
  if (indexed_) return;
  std::vector<HeadwordTable> one;
  one.push_back(std::move(*this));
  *this = joined(std::move(one));
}

HeadwordTable HeadwordTable::joined(std::vector<HeadwordTable> parts) {
  HeadwordTable table;
  table.indexed_ = true;
  // The first word of a part that equals the last word before it is that word's homograph.
  std::vector<bool> first_is_homograph(parts.size(), false);
  const HeadwordTable* before = nullptr;  // the last part with words
  std::size_t longest = 0;
  for (std::size_t p = 0; p < parts.size(); ++p) {
    const HeadwordTable& part = parts[p];
    if (part.indexed_ || part.entries_.empty()) continue;
    if (before != nullptr) {
      const Entry& last = before->entries_.back();
      const Entry& first = part.entries_.front();
      first_is_homograph[p] = std::string_view(before->pool_).substr(last.offset, last.length) ==
                              std::string_view(part.pool_).substr(first.offset, first.length);
    }
    for (const Entry& entry : part.entries_) longest = std::max<std::size_t>(longest, entry.length);
    before = &part;
  }
  table.length_start_.assign(longest + 2, 0);
  for (std::size_t p = 0; p < parts.size(); ++p) {
    if (parts[p].indexed_) continue;
    for (std::size_t i = first_is_homograph[p] ? 1 : 0; i < parts[p].entries_.size(); ++i)
      ++table.length_start_[parts[p].entries_[i].length + 1];
  }
  for (std::size_t length = 1; length < table.length_start_.size(); ++length)
    table.length_start_[length] += table.length_start_[length - 1];
  // Kept in place: the vector is not grown after this, so the pools' text stays put.
  table.pools_.reserve(parts.size());
  table.by_length_.resize(table.length_start_.back());
  std::vector<std::size_t> next(table.length_start_.begin(), table.length_start_.end() - 1);
  IndexedWord* last = nullptr;
  for (std::size_t p = 0; p < parts.size(); ++p) {
    HeadwordTable& part = parts[p];
    if (part.indexed_ || part.entries_.empty()) continue;
    const std::string& pool = table.pools_.emplace_back(std::move(part.pool_));
    for (std::size_t i = 0; i < part.entries_.size(); ++i) {
      const Entry& entry = part.entries_[i];
      if (i == 0 && first_is_homograph[p]) {
        last->meanings += entry.meanings;
        continue;
      }
      last = &table.by_length_[next[entry.length]++];
      *last = IndexedWord{pool.data() + entry.offset, entry.length, entry.meanings, entry.folded_bytes};
    }
  }
  return table;
}

std::vector<Headword> HeadwordTable::headwords() const {
  std::vector<Headword> words;
  if (indexed_) {
    for (const IndexedWord& entry : by_length_) words.push_back(Headword{std::string(entry.word()), entry.meanings});
  } else {
    for (const Entry& entry : entries_) words.push_back(Headword{pool_.substr(entry.offset, entry.length), entry.meanings});
  }
  return words;
}

std::vector<Suggestion> HeadwordTable::closest(std::string_view word, std::size_t limit, int max_edits) const {
  std::vector<Suggestion> found;
  if (limit == 0 || length_start_.size() < 2) return found;
  max_edits = std::max(max_edits, 0);
  const std::string folded = text::folded(word);
  const EditDistanceFrom from_word(folded);
  const std::uint64_t folded_bytes = byte_set(folded);
  const auto edits = static_cast<std::size_t>(max_edits);
  const std::size_t shortest = folded.size() > edits ? folded.size() - edits : 0;
  const std::size_t longest = std::min(folded.size() + edits, length_start_.size() - 2);
  for (std::size_t length = shortest; length <= longest; ++length) {
    for (std::size_t i = length_start_[length]; i < length_start_[length + 1]; ++i) {
      const IndexedWord& entry = by_length_[i];
      if (!byte_sets_allow(entry.folded_bytes, folded_bytes, max_edits)) continue;
      const int distance = from_word.bounded(entry.folded(), max_edits);
      if (distance <= max_edits) found.push_back(Suggestion{std::string(entry.word()), distance, entry.meanings});
    }
  }
  const std::size_t kept = std::min(limit, found.size());
  std::partial_sort(found.begin(), found.begin() + static_cast<std::ptrdiff_t>(kept), found.end(), ranks_before);
  found.resize(kept);
  return found;
}

bool ranks_before(const Suggestion& a, const Suggestion& b) {
  if (a.distance != b.distance) return a.distance < b.distance;
  if (a.word.size() != b.word.size()) return a.word.size() < b.word.size();
  if (a.meanings != b.meanings) return a.meanings > b.meanings;
  const std::string fa = text::folded(a.word);
  const std::string fb = text::folded(b.word);
  if (fa != fb) return fa < fb;
  return a.word < b.word;
}

}  // namespace quilmar::dictionary
