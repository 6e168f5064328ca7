// The look-up program's rules for results: cleaning, collecting meaning numbers, splitting
// meaning entries into rows, fetching notes, and the two passes of nearby keys.
#include "tools/meaning_lookup.h"

#include <algorithm>

#include "dictionary/nearby_list.h"
#include "text/charmap.h"

namespace quilmar::tools {
namespace {

namespace dict = dictionary;

// A typed word is stripped by clean_typed_word and given its language letter by word_key. The key
// then goes to collect_meaning_numbers or, for a word the dictionary lacks, to nearby_words. Each
// number collected can be handed to fetch_meaning, which asks the engine for the numbered entry
// and once more for each note it refers to. Nothing is kept here between calls: the dictionary and
// the latest nearby list belong to the engine passed in.
constexpr char SEPARATOR = 0x13;
// The lower limit is for keys of one or two bytes, that is the language letter with at most one
// character of the word: "Aa" stops at 24, "Aab" at 80.
constexpr std::size_t RESULTS_SHORT_KEY = 24;
constexpr std::size_t RESULTS = 80;

// The characters stripped from the front of a typed word, besides blanks and digits.
constexpr std::string_view STRIP_SET = "~!@#$%^&*_+|][{}<>?/\"',.;:=";

// The hyphen and the round brackets are not in the set, so a word that begins with one keeps it
// and stripping ends there.
bool strips(unsigned char c) {
  const unsigned char u = text::to_upper_char(c);
  return u == ' ' || (u >= '0' && u <= '9') || STRIP_SET.find(static_cast<char>(u)) != std::string_view::npos;
}

// Decimal digits as the look-up program reads them: each character adds its code minus
// 48 to ten times the value so far, in 32 bits.
std::uint32_t decimal_value(std::string_view digits) {
  // No character is refused and overflow wraps, as unsigned arithmetic does. "12" gives 12, "4a"
  // gives 4 * 10 + 49 = 89, and an empty string gives 0.
  std::uint32_t value = 0;
  for (char c : digits) value = value * 10u + static_cast<std::uint32_t>(static_cast<unsigned char>(c) - 48u);
  return value;
}

// The first index is the prompt language, the second the language named: NAMES[1][3] is
// "Allemand".
constexpr std::array<std::array<std::string_view, LANGUAGES>, LANGUAGES> NAMES = {{
    {"English", "French", "Spanish", "German", "Italian"},
    {"Anglais", "Français", "Espagnol", "Allemand", "Italien"},
    {"Inglés", "Francés", "Español", "Alemán", "Italiano"},
    {"Englisch", "Französisch", "Spanisch", "Deutsch", "Italienisch"},
    {"Inglese", "Francese", "Spagnolo", "Tedesco", "Italiano"},
}};

}  // namespace

// The two ends follow different rules: digits and punctuation go from the front but stay at the
// back, so " 2 cat! " becomes "cat!". A word made only of digits becomes empty, which callers must
// expect.
std::string clean_typed_word(std::string_view word) {
  while (!word.empty() && (word.back() == ' ' || (word.back() >= 9 && word.back() <= 13))) word.remove_suffix(1);
  while (!word.empty() && strips(static_cast<unsigned char>(word.front()))) word.remove_prefix(1);
  return std::string(word);
}

std::string word_key(int language, std::string_view word) {
  std::string key(1, static_cast<char>('A' + language));
  key += word;
  return key;
}

// Asks for the first, second, third match and so on until one is not found or the limit is
// reached. An entry numbered 100 with the text "+5+3" yields 100, 105 and 108.
std::vector<std::int32_t> collect_meaning_numbers(dict::DictionaryEngine& engine, std::string_view key) {
  const std::size_t limit = key.size() < 3 ? RESULTS_SHORT_KEY : RESULTS;
  std::vector<std::int32_t> numbers;
  const auto add = [&](std::int32_t n) {
    if (std::find(numbers.begin(), numbers.end(), n) == numbers.end()) numbers.push_back(n);
  };
  for (int m = 1; numbers.size() < limit; ++m) {
    dict::LookupResult result;
    if (engine.lookup_entry(key, &result, m, dict::MODE_WORD) != dict::FOUND) break;
    add(result.number);
    // Increments count from the number before them in the same entry, even when add dropped that
    // number as a duplicate, so the running value is kept apart from the list.
    auto previous = static_cast<std::uint32_t>(result.number);
    std::string_view rest = result.text;
    while (numbers.size() < limit && !rest.empty() && rest.front() == '+') {
      rest.remove_prefix(1);
      // The last increment has no '+' after it; min turns npos into the remaining length, so
      // remove_prefix stays in range.
      const std::size_t end = std::min(rest.find('+'), rest.size());
      previous += decimal_value(rest.substr(0, end));
      add(static_cast<std::int32_t>(previous));
      rest.remove_prefix(end);
    }
  }
  return numbers;
}

// Each row is a translation, '+', a note number and SEPARATOR. With prompt language 1, "chien"
// with note number 12 fetches its note under the key "Q12". A text that ends early leaves the
// remaining rows empty, and a note the engine does not find leaves only that note empty.
std::optional<Meaning> fetch_meaning(dict::DictionaryEngine& engine, std::int32_t number, int prompt_language) {
  dict::LookupResult entry;
  if (engine.lookup_entry(std::to_string(number), &entry, 1, dict::MODE_NUMBER) != dict::FOUND) return std::nullopt;
  Meaning meaning;
  meaning.number = number;
  std::string_view rest = entry.text;
  for (TranslationRow& row : meaning.rows) {
    const std::size_t plus = std::min(rest.find('+'), rest.size());
    row.translation = std::string(rest.substr(0, plus));
    rest.remove_prefix(std::min(plus + 1, rest.size()));
    const std::size_t end = std::min(rest.find(SEPARATOR), rest.size());
    const std::string_view note = rest.substr(0, end);
    rest.remove_prefix(std::min(end + 1, rest.size()));
    if (note.empty() || note.front() == '0') continue;
    std::string key(1, static_cast<char>('P' + prompt_language));
    key += std::to_string(static_cast<std::int32_t>(decimal_value(note)));
    dict::LookupResult text;
    if (engine.lookup_entry(key, &text, 1, dict::MODE_TEXT) == dict::FOUND) row.note = text.text;
  }
  return meaning;
}

std::vector<std::string> nearby_words(dict::DictionaryEngine& engine, std::string_view key) {
  if (key.empty()) return {};
  // Taken before the case changes, which also turn the language letter of the copied key to lower
  // case.
  const auto letter = static_cast<unsigned char>(key.front());
  int width = 0;
  std::string lower(key);
  text::lower_string(lower);
  engine.collect_nearby(lower);
  // This list must be drawn before the second collect_nearby, because both passes read their keys
  // from the same engine.
  const std::vector<std::string> lower_keys = dict::keys_of_language(engine.nearby_keys(), letter, false, width);
  std::string upper(key);
  text::upper_string(upper);
  engine.collect_nearby(upper);
  const std::vector<std::string> upper_keys = dict::keys_of_language(engine.nearby_keys(), letter, false, width);
  return dict::merge_nearby_lists(lower_keys, upper_keys);
}

// Neither index is checked: both must be 0 to 4, so ANY_LANGUAGE must be dealt with before the
// call.
std::string_view language_name(int language, int prompt_language) {
  return NAMES[static_cast<std::size_t>(prompt_language)][static_cast<std::size_t>(language)];
}

}  // namespace quilmar::tools
