// Derivation of the entry texts from a checked source.
#include "builder/entry_derivation.h"

#include <algorithm>
#include <map>
#include <utility>

namespace quilmar::builder {
namespace {

constexpr char SEPARATOR = 0x13;

// Gathers the meanings of one headword from both source files; numbers may repeat and come in any
// order until meaning_list puts them right.
struct Headword {
  std::vector<long> meanings;
  std::string origin;  // the first line that named it
};

// Writes the smallest number, then the difference to each next one: 12, 5, 5, 9 becomes "5+4+3".
// Duplicates must go first, or they would give "+0". The list must not be empty, which holds
// because a headword is created together with its first meaning.
std::string meaning_list(std::vector<long> numbers) {
  std::sort(numbers.begin(), numbers.end());
  numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
  std::string body = std::to_string(numbers.front());
  for (std::size_t i = 1; i < numbers.size(); ++i) body += "+" + std::to_string(numbers[i] - numbers[i - 1]);
  return body;
}

}  // namespace

std::vector<BuildEntry> derive_entries(const DictionarySource& source, const SourceTexts& names) {
  std::vector<BuildEntry> entries;
  // Keyed by (language, headword) so that the output does not depend on hashing.
  std::map<std::pair<int, std::string>, Headword> headwords;
  const auto add_headword = [&](int language, const std::string& word, long meaning, const std::string& origin) {
    Headword& h = headwords[{language, word}];
    // The first line to name the word wins. Meanings are handled before the word lines, so a word
    // found in both is reported at its meaning line.
    if (h.origin.empty()) h.origin = origin;
    h.meanings.push_back(meaning);
  };

  for (const MeaningLine& meaning : source.meanings) {
    const std::string origin = names.meanings_name + ":" + std::to_string(meaning.line);
    std::string text = std::to_string(meaning.number);
    for (std::size_t l = 0; l < LANGUAGE_COUNT; ++l) {
      text += SEPARATOR;
      // Written even for an empty translation, so that every numbered entry has five fields and a
      // field's position tells its language.
      text += meaning.translation[l] + "+" + std::to_string(meaning.note[l]);
      if (!meaning.translation[l].empty()) add_headword(static_cast<int>(l), meaning.translation[l], meaning.number, origin);
    }
    entries.push_back({std::move(text), origin});
  }
  for (const WordLine& word : source.words) {
    const std::string origin = names.words_name + ":" + std::to_string(word.line);
    // A word line without meanings adds no headword and so no entry.
    for (long m : word.meanings) add_headword(word.language, word.word, m, origin);
  }
  for (const auto& [key, headword] : headwords) {
    std::string text(1, static_cast<char>('A' + key.first));
    text += key.second;
    text += SEPARATOR;
    text += meaning_list(headword.meanings);
    entries.push_back({std::move(text), headword.origin});
  }
  for (const NoteLine& note : source.notes) {
    const std::string origin = names.notes_name + ":" + std::to_string(note.line);
    for (std::size_t p = 0; p < LANGUAGE_COUNT; ++p) {
      // A note gets one entry for each prompt language that has a text. Note 12 in German, index
      // 3, gets the key "S12".
      if (note.text[p].empty()) continue;
      std::string text(1, static_cast<char>('P' + p));
      text += std::to_string(note.number);
      text += SEPARATOR;
      text += note.text[p];
      entries.push_back({std::move(text), origin});
    }
  }
  return entries;
}

}  // namespace quilmar::builder
