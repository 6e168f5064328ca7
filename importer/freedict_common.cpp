// The common English words of the sources.
#include "importer/freedict_common.h"

#include <algorithm>
#include <set>

#include "importer/freedict_source.h"

namespace quilmar::importer {

namespace {

constexpr unsigned ALL_EIGHT = 0xFF;

}  // namespace

std::vector<CommonWord> common_english_words(const std::map<std::string, EnglishUse>& use, std::size_t limit) {
  std::vector<CommonWord> words;
  for (const auto& [word, counts] : use)
    if ((counts.dictionaries & ALL_EIGHT) == ALL_EIGHT) words.push_back({word, counts.count});
  std::stable_sort(words.begin(), words.end(), [](const CommonWord& a, const CommonWord& b) { return a.count > b.count; });
  if (words.size() > limit) words.resize(limit);
  return words;
}

std::string common_words_file(const std::vector<CommonWord>& words, const std::string& header_comment) {
  std::string out =
      comment_block(header_comment, "English words that all eight dictionaries with English use, most used first: word, uses");
  for (const CommonWord& word : words) out += word.word + '\t' + std::to_string(word.count) + '\n';
  return out;
}

CommonCoverage common_coverage(const std::vector<CommonWord>& words, std::size_t first,
                               const ImportedDictionary& dictionary, int min_confirmations) {
  std::set<std::string> shown;
  std::set<std::string> reached;
  for (const ImportedMeaning& meaning : dictionary.meanings)
    if (meaning.confirmations >= min_confirmations) shown.insert(meaning.fields[0].text);
  for (const ImportedWord& word : dictionary.words) {
    if (word.language != Language::english) continue;
    for (int number : word.meanings)
      if (dictionary.meanings[static_cast<std::size_t>(number)].confirmations >= min_confirmations) {
        reached.insert(word.word);
        break;
      }
  }
  CommonCoverage coverage;
  for (std::size_t i = 0; i < words.size() && i < first; ++i) {
    ++coverage.checked;
    const bool is_shown = shown.count(words[i].word) != 0;
    if (is_shown || reached.count(words[i].word)) ++coverage.covered;
    if (is_shown) ++coverage.shown;
  }
  return coverage;
}

}  // namespace quilmar::importer
