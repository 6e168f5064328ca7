// The genders that hunspell dictionaries record for nouns: the French dictionary marks
// each noun with "is:fem" or "is:mas" ("caserne/S.() po:nom is:fem"); the Italian one gives
// a noun the plural flag of its class, so a noun in -a that makes its plural in -e is
// feminine (caserma/Q: caserme, coscia/n: cosce), one in -a with -i masculine
// (telegramma/R), and one in -o with -i masculine (pioppo/O, mulo/o). Nouns in -e, or with
// the flags of both classes (dentista/QR), get none, except where an Italian ending
// fixes the gender of the noun it makes (-zione, -sione, -tà, -tù, -ezza, -udine, -isi
// feminine; -ore, -ggio, -ume masculine), and then a common noun in -o is masculine and
// one in -a feminine, but for -ista, -cida, -ma, -ta, -ca and -ga (problema, poeta).
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "importer/freedict_entry.h"

namespace quilmar::importer {

class DictionaryGenders {
 public:
  // The gender of a word as the dictionary records it; none when it does not.
  Gender of(std::string_view word) const;
  std::size_t size() const { return genders_.size(); }
  void add(std::string word, Gender gender) { genders_[std::move(word)] = gender; }
  // A word the dictionary has no gender for, written without a capital, takes the gender
  // of the first ending it has (none stops the search).
  void add_ending(std::string ending, Gender gender) { endings_.emplace_back(std::move(ending), gender); }

 private:
  std::unordered_map<std::string, Gender> genders_;
  std::vector<std::pair<std::string, Gender>> endings_;
};

// The genders of a French .dic text (its morphological fields).
DictionaryGenders french_dic_genders(std::string_view dic_text);
// The genders of an Italian .dic text (its plural flags, one character each).
DictionaryGenders italian_dic_genders(std::string_view dic_text);

}  // namespace quilmar::importer
