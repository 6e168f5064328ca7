// Reading the genders out of the French and Italian hunspell dictionaries.
#include "importer/dictionary_genders.h"

#include <vector>

namespace quilmar::importer {

namespace {

// Calls each(word, flags, fields) for every line of a .dic text after its count line.
template <typename Each>
void each_dic_line(std::string_view text, Each each) {
  bool first = true;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (first) {
      first = false;
      continue;
    }
    const std::size_t blank = line.find_first_of(" \t");
    const std::string_view head = line.substr(0, blank);
    const std::string_view fields = blank == std::string_view::npos ? std::string_view() : line.substr(blank + 1);
    const std::size_t slash = head.find('/');
    const std::string_view word = head.substr(0, slash);
    const std::string_view flags = slash == std::string_view::npos ? std::string_view() : head.substr(slash + 1);
    if (!word.empty()) each(word, flags, fields);
  }
}

bool has_field(std::string_view fields, std::string_view field) {
  std::size_t at = 0;
  while ((at = fields.find(field, at)) != std::string_view::npos) {
    const bool starts = at == 0 || fields[at - 1] == ' ' || fields[at - 1] == '\t';
    const std::size_t after = at + field.size();
    const bool ends = after == fields.size() || fields[after] == ' ' || fields[after] == '\t';
    if (starts && ends) return true;
    at = after;
  }
  return false;
}

}  // namespace

Gender DictionaryGenders::of(std::string_view word) const {
  const auto found = genders_.find(std::string(word));
  if (found != genders_.end()) return found->second;
  // Endings tell the gender of common nouns, not of names (Edimburgo is feminine).
  if (word.empty() || (word[0] >= 'A' && word[0] <= 'Z')) return Gender::none;
  for (const auto& [ending, gender] : endings_)
    if (word.size() > ending.size() && word.ends_with(ending)) return gender;
  return Gender::none;
}

DictionaryGenders french_dic_genders(std::string_view dic_text) {
  DictionaryGenders genders;
  // A word on several lines with different genders (a homograph) gets none.
  std::unordered_map<std::string, unsigned> seen;
  each_dic_line(dic_text, [&](std::string_view word, std::string_view, std::string_view fields) {
    if (!has_field(fields, "po:nom") && !has_field(fields, "po:npr")) return;
    const bool feminine = has_field(fields, "is:fem");
    const bool masculine = has_field(fields, "is:mas");
    if (feminine == masculine) return;
    seen[std::string(word)] |= feminine ? 1u : 2u;
  });
  for (const auto& [word, bits] : seen)
    if (bits == 1u || bits == 2u) genders.add(word, bits == 1u ? Gender::feminine : Gender::masculine);
  return genders;
}

DictionaryGenders italian_dic_genders(std::string_view dic_text) {
  DictionaryGenders genders;
  std::unordered_map<std::string, unsigned> seen;
  each_dic_line(dic_text, [&](std::string_view word, std::string_view flags, std::string_view) {
    // The affix classes of the Italian dictionary: O -o to -i; o -o to -i, -a, -e (the
    // masculine of a pair, mulo); Q -a to -e; R -a to -i; n -ia to -e, -o to -i, -ca to -chi.
    const auto flag = [&](char c) { return flags.find(c) != std::string_view::npos; };
    unsigned bits = 0;
    if (word.ends_with("o") && (flag('O') || flag('o') || flag('n'))) bits |= 2u;
    if (word.ends_with("a") && flag('Q')) bits |= 1u;
    if (word.ends_with("a") && flag('R')) bits |= 2u;
    if (word.ends_with("ia") && flag('n')) bits |= 1u;
    if ((word.ends_with("ca") || word.ends_with("ga")) && flag('n')) bits |= 2u;
    if (bits) seen[std::string(word)] |= bits;
  });
  for (const auto& [word, bits] : seen)
    if (bits == 1u || bits == 2u) genders.add(word, bits == 1u ? Gender::feminine : Gender::masculine);
  for (const char* ending : {"zione", "sione", "tà", "tù", "ezza", "udine", "isi"}) genders.add_ending(ending, Gender::feminine);
  for (const char* ending : {"ore", "ggio", "ume"}) genders.add_ending(ending, Gender::masculine);
  // Then a noun in -o is masculine and one in -a feminine, but for the endings of nouns of
  // either gender or of masculines in -a (-ista, -cida; problema, poeta, monarca, collega).
  for (const char* ending : {"ista", "cida", "ma", "ta", "ca", "ga"}) genders.add_ending(ending, Gender::none);
  genders.add_ending("o", Gender::masculine);
  genders.add_ending("a", Gender::feminine);
  return genders;
}

}  // namespace quilmar::importer
