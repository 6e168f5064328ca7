// French capitals with their accents. The classic FreeDict dictionaries write French
// capitals without accents (Ecosse, Etats-Unis); the French hunspell dictionary knows the
// accented spelling (Écosse, États-Unis), which is put back where it is storable.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>

namespace quilmar::importer {

class FrenchCapitals {
 public:
  // Adds the words of a hunspell .dic text ("count" line, then "word/flags fields") that
  // begin with an accented capital.
  void add_dic_text(std::string_view dic);
  bool load(const std::filesystem::path& dic_file);

  // The accented spelling of a word that begins with an unaccented capital, when the
  // hunspell words hold one that differs from it only in accents; otherwise the word.
  std::string restore(std::string_view word) const;
  std::size_t size() const { return accented_.size(); }

 private:
  std::unordered_map<std::string, std::string> accented_;  // folded word -> accented word
};

}  // namespace quilmar::importer
