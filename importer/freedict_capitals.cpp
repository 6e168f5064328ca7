// Accented French capitals from the hunspell word list.
#include "importer/freedict_capitals.h"

#include "importer/freedict_archive.h"
#include "importer/freedict_charset.h"

namespace quilmar::importer {

namespace {

// Whether the UTF-8 word starts with a capital A to Z (no accent).
bool starts_plain_capital(std::string_view word) { return !word.empty() && word[0] >= 'A' && word[0] <= 'Z'; }

// Whether it starts with a non-ASCII character (an accented capital in a .dic line that
// starts with a capital; small accented letters fold to another key anyway).
bool starts_non_ascii(std::string_view word) { return !word.empty() && static_cast<unsigned char>(word[0]) >= 0x80; }

}  // namespace

void FrenchCapitals::add_dic_text(std::string_view dic) {
  bool first = true;
  while (!dic.empty()) {
    const std::size_t end = dic.find('\n');
    std::string_view line = dic.substr(0, end);
    dic = end == std::string_view::npos ? std::string_view() : dic.substr(end + 1);
    if (first) {  // the word count
      first = false;
      continue;
    }
    line = line.substr(0, line.find_first_of("/\t \r"));
    if (!starts_non_ascii(line)) continue;
    bool changed = false;
    const std::optional<std::string> storable = storable_text(line, changed);
    // Only spellings the dictionary can hold as they are.
    if (!storable || changed || *storable != line) continue;
    const std::string folded = folded_word(line);
    if (folded.empty() || folded[0] < 'a' || folded[0] > 'z') continue;
    accented_.try_emplace(folded, std::string(line));
  }
}

bool FrenchCapitals::load(const std::filesystem::path& dic_file) {
  const std::optional<std::string> text = read_whole_file(dic_file);
  if (!text) return false;
  add_dic_text(*text);
  return true;
}

std::string FrenchCapitals::restore(std::string_view word) const {
  if (!starts_plain_capital(word)) return std::string(word);
  const auto it = accented_.find(folded_word(word));
  if (it == accented_.end()) return std::string(word);
  // The accented word must differ only in accents: same folded key and same letters
  // where both are plain ASCII, which the key check already implies for storable text.
  return it->second;
}

}  // namespace quilmar::importer
