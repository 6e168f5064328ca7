// Counting how often the dictionaries use each word.
#include "importer/freedict_frequency.h"

#include <algorithm>
#include <cstdint>

namespace quilmar::importer {

namespace {

// The typographic apostrophe (U+2019), which the WikDict sources write in "d’eau".
constexpr std::string_view RIGHT_QUOTE = "\u2019";

bool word_byte(std::string_view text, std::size_t i) {
  const auto c = static_cast<unsigned char>(text[i]);
  if (c >= 0x80) return text.substr(i, RIGHT_QUOTE.size()) != RIGHT_QUOTE;
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

}  // namespace

std::vector<std::string_view> item_words(std::string_view item) {
  std::vector<std::string_view> out;
  std::size_t i = 0;
  while (i < item.size()) {
    while (i < item.size() && !word_byte(item, i)) i += item.substr(i, RIGHT_QUOTE.size()) == RIGHT_QUOTE ? RIGHT_QUOTE.size() : 1;
    const std::size_t start = i;
    while (i < item.size() && word_byte(item, i)) ++i;
    if (i > start) out.push_back(item.substr(start, i - start));
  }
  return out;
}

void WordFrequency::add_item(Language language, std::string_view item) {
  const std::vector<std::string_view> words = item_words(item);
  if (words.empty()) return;
  for (std::string_view word : words) ++words_[slot(language)][std::string(word)];
  if (words.size() > 1) ++items_[slot(language)][std::string(item)];
}

int WordFrequency::count(Language language, std::string_view word) const {
  const std::vector<std::string_view> words = item_words(word);
  if (words.empty()) return 0;
  const auto& table = words.size() == 1 && words[0].size() == word.size() ? words_[slot(language)] : items_[slot(language)];
  const auto found = table.find(std::string(word));
  return found == table.end() ? 0 : found->second;
}

std::vector<std::string> WordFrequency::commonest(Language language, std::size_t limit) const {
  std::vector<std::pair<int, const std::string*>> sorted;
  sorted.reserve(words_[slot(language)].size());
  for (const auto& [word, n] : words_[slot(language)]) sorted.emplace_back(n, &word);
  const auto better = [](const auto& a, const auto& b) { return a.first != b.first ? a.first > b.first : *a.second < *b.second; };
  const std::size_t keep = std::min(limit, sorted.size());
  std::partial_sort(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(keep), sorted.end(), better);
  std::vector<std::string> out;
  for (std::size_t i = 0; i < keep; ++i) out.push_back(*sorted[i].second);
  return out;
}

void WordFrequency::finish() {
  for (std::size_t l = 0; l < LANGUAGE_COUNT; ++l) {
    const std::vector<std::string> all = commonest(static_cast<Language>(l), SIZE_MAX);
    ranks_[l].clear();
    for (std::size_t i = 0; i < all.size(); ++i) ranks_[l].emplace(all[i], i);
  }
}

std::size_t WordFrequency::rank(Language language, std::string_view word) const {
  const auto found = ranks_[slot(language)].find(std::string(word));
  return found == ranks_[slot(language)].end() ? SIZE_MAX : found->second;
}

}  // namespace quilmar::importer
