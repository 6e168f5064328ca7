// Splitting a found entry into headword, meaning number and text, for each mode.
#include "dictionary/split_entry.h"

#include <gtest/gtest.h>

#include <string>

#include "engine_rig.h"

namespace quilmar::dictionary::testing {
namespace {

// Runs split_entry on entries built in place and compares headword, number and text with the
// values expected for the mode. One test walks a table of SplitCase rows, the other feeds digit
// runs too large for 32 bits.
struct SplitCase {
  const char* name;
  std::string entry;
  int mode;
  std::string headword;
  std::int32_t number;
  std::string text;
};

TEST(SplitEntry, FollowsTheBodyGrammarOfEachMode) {
  // In MODE_WORD the digits after the separator give the number and the byte that ends them is
  // consumed. '=' or 0x14 makes the number negative, and '+' or '=' leaves a '+' at the head of
  // the text: "77=2" gives -77 and "+2".
  const SplitCase cases[] = {
      {"increments", entry("Acat", "120+3+15"), MODE_WORD, "Acat", 120, "+3+15"},
      {"negative with increments", entry("Apeter", "77=2"), MODE_WORD, "Apeter", -77, "+2"},
      {"number alone", entry("Ax", "5"), MODE_WORD, "Ax", 5, ""},
      {"0x14 marks a negative number", entry("Ay", "7\x14note"), MODE_WORD, "Ay", -7, "note"},
      {"other byte is dropped", entry("Az", "8 rest"), MODE_WORD, "Az", 8, "rest"},
      {"body without digits", entry("Aq", "xyz"), MODE_WORD, "Aq", 0, "yz"},
      {"empty body", entry("Ar", ""), MODE_WORD, "Ar", 0, ""},
      {"no separator", "Anothing", MODE_WORD, "Anothing", 0, ""},
      {"numbered entry", entry("120", "chat+0\x13" "cat+2"), MODE_NUMBER, "", 120, "chat+0\x13" "cat+2"},
      {"note entry", entry("P12", "a note"), MODE_TEXT, "P12", 0, "a note"},
      {"note with separators", entry("Q3", "x\x13y"), MODE_TEXT, "Q3", 0, "x\x13y"},
  };
  for (const SplitCase& c : cases) {
    // Filled beforehand so that a field left unwritten fails, even where 0 or an empty string is
    // expected.
    LookupResult r{"stale", 99, "stale"};
    split_entry(c.entry, c.mode, r);
    EXPECT_EQ(r.headword, c.headword) << c.name;
    EXPECT_EQ(r.number, c.number) << c.name;
    EXPECT_EQ(r.text, c.text) << c.name;
  }
}

TEST(SplitEntry, NumbersWrapInThirtyTwoBitsInsteadOfOverflowing) {
  LookupResult r;
  split_entry(entry("Aa", "99999999999"), MODE_WORD, r);
  // 99999999999 is 23 * 2^32 + 1215752191, so 1215752191 remains.
  EXPECT_EQ(r.number, static_cast<std::int32_t>(99999999999ULL & 0xFFFFFFFFu));
  split_entry(entry("Ab", "2147483648=1"), MODE_WORD, r);
  // 2147483648 already wraps to INT32_MIN, whose negation wraps to itself.
  EXPECT_EQ(r.number, INT32_MIN);
  split_entry(entry("99999999999", "x"), MODE_NUMBER, r);
  EXPECT_EQ(r.number, static_cast<std::int32_t>(99999999999ULL & 0xFFFFFFFFu));
}

}  // namespace
}  // namespace quilmar::dictionary::testing
