// The match rules on entry texts: number, exact, plural and singular, with the word
// boundary taken on the text as it stands and the comparison on folded text.
#include "dictionary/match_rules.h"

#include <gtest/gtest.h>

#include <string>

#include "engine_rig.h"
#include "text/charmap.h"

namespace quilmar::dictionary::testing {
namespace {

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
    EXPECT_EQ(number_rule(c.entry, key), c.number) << c.key << " vs " << c.entry;
  }
}

}  // namespace
}  // namespace quilmar::dictionary::testing
