// The headword table of the suggestions and its ranking. The words and their folded
// forms sit in two pools, one after another, grouped by length (a counting sort that
// keeps the dictionary's order within a length), so that building the table on the
// first absent word of a language costs little beside decoding its entries.
#include "dictionary/similar_words.h"

#include <algorithm>
#include <cstdint>

#include "dictionary/edit_distance.h"
#include "text/charmap.h"

namespace quilmar::dictionary {

HeadwordTable::HeadwordTable() {
  for (std::size_t b = 0; b < fold_.size(); ++b)
    fold_[b] = static_cast<char>(text::fold_char(static_cast<unsigned char>(b)));
}

HeadwordTable::HeadwordTable(const std::vector<Headword>& words) : HeadwordTable() {
  for (const Headword& headword : words) add(headword.word, headword.meanings);
  index();
}

void HeadwordTable::add(std::string_view word, int meanings) {
  if (word.empty()) return;
  if (!entries_.empty()) {
    Entry& last = entries_.back();
    if (std::string_view(pool_).substr(last.offset, last.length) == word) {
      last.meanings += meanings;
      return;
    }
  }
  // A dictionary file is far below 4 GB, so are its headwords together.
  if (pool_.size() + word.size() > UINT32_MAX) return;
  entries_.push_back(Entry{static_cast<std::uint32_t>(pool_.size()), static_cast<std::uint32_t>(word.size()), meanings});
  const std::size_t at = pool_.size();
  pool_.append(word);
  folded_pool_.resize(at + word.size());
  std::transform(word.begin(), word.end(), folded_pool_.data() + at,
                 [fold = fold_.data()](char c) { return fold[static_cast<unsigned char>(c)]; });
}

void HeadwordTable::index() {
  std::size_t longest = 0;
  for (const Entry& entry : entries_) longest = std::max<std::size_t>(longest, entry.length);
  length_start_.assign(longest + 2, 0);
  for (const Entry& entry : entries_) ++length_start_[entry.length + 1];
  for (std::size_t length = 1; length < length_start_.size(); ++length) length_start_[length] += length_start_[length - 1];
  std::vector<std::size_t> next(length_start_.begin(), length_start_.end() - 1);
  std::vector<Entry> by_length(entries_.size());
  for (const Entry& entry : entries_) by_length[next[entry.length]++] = entry;
  entries_ = std::move(by_length);
}

std::vector<Suggestion> HeadwordTable::closest(std::string_view word, std::size_t limit, int max_edits) const {
  std::vector<Suggestion> found;
  if (limit == 0 || length_start_.size() < 2) return found;
  max_edits = std::max(max_edits, 0);
  const std::string folded = text::folded(word);
  const EditDistanceFrom from_word(folded);
  const auto edits = static_cast<std::size_t>(max_edits);
  const std::size_t shortest = folded.size() > edits ? folded.size() - edits : 0;
  const std::size_t longest = std::min(folded.size() + edits, length_start_.size() - 2);
  for (std::size_t length = shortest; length <= longest; ++length) {
    for (std::size_t i = length_start_[length]; i < length_start_[length + 1]; ++i) {
      const Entry& entry = entries_[i];
      const std::string_view candidate = std::string_view(folded_pool_).substr(entry.offset, entry.length);
      const int distance = from_word.bounded(candidate, max_edits);
      if (distance <= max_edits) found.push_back(Suggestion{pool_.substr(entry.offset, entry.length), distance, entry.meanings});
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
