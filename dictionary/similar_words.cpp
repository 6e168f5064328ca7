// The headword table of the suggestions and its ranking.
#include "dictionary/similar_words.h"

#include <algorithm>

#include "dictionary/edit_distance.h"
#include "text/charmap.h"

namespace quilmar::dictionary {

HeadwordTable::HeadwordTable(std::vector<Headword> words) {
  std::sort(words.begin(), words.end(), [](const Headword& a, const Headword& b) { return a.word < b.word; });
  for (Headword& headword : words) {
    if (headword.word.empty()) continue;
    if (!words_.empty() && words_.back().word == headword.word) {
      words_.back().meanings += headword.meanings;
      continue;
    }
    std::string folded = text::folded(headword.word);
    words_.push_back(Entry{std::move(headword.word), std::move(folded), headword.meanings});
  }
  std::stable_sort(words_.begin(), words_.end(), [](const Entry& a, const Entry& b) {
    if (a.folded.size() != b.folded.size()) return a.folded.size() < b.folded.size();
    return a.folded < b.folded;
  });
  const std::size_t longest = words_.empty() ? 0 : words_.back().folded.size();
  length_start_.assign(longest + 2, words_.size());
  for (std::size_t i = words_.size(); i-- > 0;) length_start_[words_[i].folded.size()] = i;
  for (std::size_t length = longest + 1; length-- > 0;)
    length_start_[length] = std::min(length_start_[length], length_start_[length + 1]);
}

std::vector<Suggestion> HeadwordTable::closest(std::string_view word, std::size_t limit, int max_edits) const {
  std::vector<Suggestion> found;
  if (limit == 0 || words_.empty()) return found;
  max_edits = std::max(max_edits, 0);
  const std::string folded = text::folded(word);
  const std::size_t edits = static_cast<std::size_t>(max_edits);
  const std::size_t shortest = folded.size() > edits ? folded.size() - edits : 0;
  const std::size_t longest = std::min(folded.size() + edits, length_start_.size() - 2);
  for (std::size_t length = shortest; length <= longest; ++length) {
    for (std::size_t i = length_start_[length]; i < length_start_[length + 1]; ++i) {
      const Entry& entry = words_[i];
      const int distance = bounded_edit_distance(folded, entry.folded, max_edits);
      if (distance <= max_edits) found.push_back(Suggestion{entry.word, distance, entry.meanings});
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
