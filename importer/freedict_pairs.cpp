// Cleaning source words into headwords.
#include "importer/freedict_pairs.h"

#include <algorithm>
#include <array>

#include "importer/freedict_charset.h"
#include "importer/freedict_notes.h"

namespace quilmar::importer {

namespace {

constexpr std::size_t LONGEST_WORD = 40;

// Placeholders of the German and English FreeDict sources for an object or a person.
constexpr std::array<std::string_view, 12> PLACEHOLDERS = {
    "etw.", "jdn.", "jdm.", "jds.", "jd.", "sth.", "sb.", "sb's", "sb.'s", "so.", "o.s.", "sth's",
};

bool has_placeholder(std::string_view word) {
  std::size_t start = 0;
  while (start < word.size()) {
    std::size_t end = word.find(' ', start);
    if (end == std::string_view::npos) end = word.size();
    const std::string_view token = word.substr(start, end - start);
    for (std::string_view placeholder : PLACEHOLDERS)
      if (token == placeholder) return true;
    start = end + 1;
  }
  return false;
}

bool is_plain_headword(std::string_view word) {
  if (word.empty() || character_count(word) > LONGEST_WORD) return false;
  if (word.find_first_of("()[]{}<>/\\+;:\"=|#&@*_~^%$!?") != std::string_view::npos) return false;
  if (word.find("...") != std::string_view::npos || word.find("\u2026") != std::string_view::npos) return false;
  if (word.front() == '-' || word.back() == '-' || word.front() == '.' || word.front() == '\'') return false;
  if (word.front() == ' ' || word.back() == ' ') return false;
  return !has_placeholder(word);
}

}  // namespace

std::optional<std::string> clean_word(std::string_view text, CleanCounts& counts) {
  bool transliterated = false;
  const std::optional<std::string> storable = storable_text(text, transliterated);
  if (!storable) {
    ++counts.unstorable;
    return std::nullopt;
  }
  if (!is_plain_headword(*storable)) {
    ++counts.unfit;
    return std::nullopt;
  }
  if (transliterated) ++counts.transliterated;
  return storable;
}

}  // namespace quilmar::importer
