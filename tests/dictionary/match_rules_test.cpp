// The match rules on entry texts: number, exact, plural and singular, with the word
// boundary taken on the text as it stands and the comparison on folded text.
#include "dictionary/match_rules.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "engine_rig.h"
#include "dictionary/key_text.h"
#include "text/charmap.h"

namespace quilmar::dictionary::testing {
namespace {

// The prefix tests as they are defined, a byte at a time with a missing byte read as NUL.
bool reference_prefix_equals(std::string_view a, std::string_view b, std::size_t n, bool fold_a) {
  for (std::size_t i = 0; i < n; ++i) {
    const unsigned char x = fold_a ? text::fold_char(byte_at(a, i)) : byte_at(a, i);
    if (x != byte_at(b, i)) return false;
    if (x == 0) return true;
  }
  return true;
}

TEST(KeyText, PrefixTestsAgreeWithTheirDefinition) {
  // Short texts over a few letters, cases and accents, NUL among them, so that ends,
  // NULs and folds fall at every place within n.
  const std::string letters("aAbB\x82\x90\0", 7);
  std::mt19937 random(11);
  const auto text_of = [&] {
    std::string t(random() % 6, ' ');
    for (char& c : t) c = letters[random() % letters.size()];
    return t;
  };
  for (int round = 0; round < 50000; ++round) {
    const std::string a = text_of();
    const std::string b = text_of();
    std::string folded_b = b;
    for (char& c : folded_b) c = static_cast<char>(text::fold_char(static_cast<unsigned char>(c)));
    const std::size_t n = random() % 8;
    ASSERT_EQ(prefix_equals(a, b, n), reference_prefix_equals(a, b, n, false)) << a << "|" << b << "|" << n;
    ASSERT_EQ(folded_prefix_equals(a, folded_b, n), reference_prefix_equals(a, folded_b, n, true))
        << a << "|" << folded_b << "|" << n;
    // Any count of leading bytes found equal (none NUL) may be passed over.
    std::size_t same = 0;
    while (same < a.size() && same < folded_b.size() && folded_b[same] != '\0' &&
           text::fold_char(static_cast<unsigned char>(a[same])) == static_cast<unsigned char>(folded_b[same]))
      ++same;
    const std::size_t known = random() % (same + 1);
    ASSERT_EQ(folded_prefix_equals(a, folded_b, n, known), reference_prefix_equals(a, folded_b, n, true))
        << a << "|" << folded_b << "|" << n << " known " << known;
  }
}

TEST(MatchRules, PluralEndings) {
  const std::pair<const char*, const char*> cases[] = {
      {"acat", "acats"},     {"abox", "aboxes"},   {"abus", "abuses"},   {"aquiz", "aquizes"},
      {"abrush", "abrushes"}, {"achurch", "achurches"}, {"abath", "abaths"}, {"ah", "ahs"},
  };
  for (const auto& [key, plural] : cases) EXPECT_EQ(plural_key_of(key), plural) << key;
}

struct RuleCase {
  std::string entry;
  std::string key;  // as typed; folded here
  bool word;
  bool number;
};

TEST(MatchRules, WordAndNumberRules) {
  const RuleCase cases[] = {
      {entry("Acat", "1"), "Acat", true, true},
      {entry("Acat food", "1"), "Acat", true, true},    // boundary after the key
      {entry("Acatalog", "1"), "Acat", false, true},   // no boundary: not a word match
      {entry("Acats", "1"), "Acat", true, true},       // plural
      {entry("Aboxes", "1"), "Abox", true, true},
      {entry("Acat", "1"), "Acats", true, false},      // singular
      {entry("Abox", "1"), "Aboxes", false, false},    // only a final 's' is removed
      {entry("Acaf\x82", "1"), "Acafe", true, true},  // accents fold away
      {entry("AO'Neil", "1"), "Ao neil", true, true}, // punctuation and blanks fold to '.'
      {entry("5", "x"), "5 ", true, true},             // the padded key meets the separator
      {entry("50", "x"), "5 ", false, false},
      {entry("12", "x"), "12", true, true},
      {entry("120", "x"), "12", false, true},
      {entry("1234", "x"), "12", false, true},
      {entry("1", "x"), "12", false, false},
  };
  for (const RuleCase& c : cases) {
    const std::string key = text::folded(c.key);
    EXPECT_EQ(word_rule(c.entry, key, plural_key_of(key)), c.word) << c.key << " vs " << c.entry;
    // The same with every leading part of the entry taken as the prefix of its stream.
    for (std::size_t start = 0; start <= c.entry.size(); ++start)
      EXPECT_EQ(word_rule(c.entry, key, plural_key_of(key), known_prefix(c.entry.substr(0, start), key)), c.word)
          << c.key << " vs " << c.entry << " behind " << start;
    EXPECT_EQ(number_rule(c.entry, key), c.number) << c.key << " vs " << c.entry;
  }
}

}  // namespace
}  // namespace quilmar::dictionary::testing
