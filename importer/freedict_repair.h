// Mending words that lost their blanks in the Ergane-derived FreeDict sources: Spanish
// "jardínzoológico" and "listadeprecios", English "NorthAmerica". A run-together word is
// split where the words of the same language fit it end to end; a capital inside a word
// marks the start of the next English word.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace quilmar::importer {

// The folded words (accents and case removed) of one language.
class Vocabulary {
 public:
  void add_phrase(std::string_view utf8);  // every blank-separated word of it
  bool contains_folded(const std::string& folded) const { return words_.count(folded) != 0; }
  std::size_t size() const { return words_.size(); }

 private:
  std::set<std::string> words_;
};

// The word with blanks put back, when it is a single word of at least 7 letters that the
// vocabulary lacks and that 2 to 4 vocabulary words (of 2 letters or more, or the
// one-letter words a, e, o, y) spell end to end; nullopt otherwise. The fewest words win,
// then the longest first word.
std::optional<std::string> split_run_together(std::string_view word, const Vocabulary& vocabulary);

// "NorthAmerica" -> "North America": a blank before each capital that follows a small
// letter, when every part has 3 letters or more; other words unchanged ("McDonald").
std::string split_camel_case(std::string_view word);

}  // namespace quilmar::importer
