// Cleaning typed words and building record keys.
#include "lookup_rules/word_cleaning.h"

#include <gtest/gtest.h>

#include "lookup_rules/keys.h"

namespace quilmar::lookup_rules {
namespace {

TEST(WordCleaning, StripsTrailingWhiteSpaceThenLeadingStripSetCharacters) {
  struct Case {
    std::string typed;
    std::string cleaned;
  };
  const Case cases[] = {
      {"  12,word", "word"},
      {"word                                           ", "word"},
      {"word\t\r\n\v\f ", "word"},
      {"  house \t\r\n", "house"},
      {"-word", "-word"},   // the hyphen is not in the strip set
      {"(word", "(word"},   // nor the opening parenthesis
      {"~!@#$%^&*_+|][{}<>?/\"',.;:=word", "word"},
      {"0123456789 x", "x"},
      {"two words ", "two words"},
      {"word, 12", "word, 12"},          // only leading characters go
      {"'cat'", "cat'"},
      {"O'Neil", "O'Neil"},
      {"\x82t\x82", "\x82t\x82"},        // an accented letter is kept
      {"   ", ""},
      {"12 ,.;", ""},
      {"", ""},
      {"\tword", "\tword"},              // a leading TAB is not in the strip set
  };
  for (const Case& c : cases) EXPECT_EQ(clean_word(c.typed), c.cleaned) << '"' << c.typed << '"';
}

TEST(WordCleaning, StripSetHoldsTheBlankTheDigitsAndTwentySevenSigns) {
  EXPECT_EQ(STRIP_SET.size(), 39u);  // with the terminating zero, the program's 40 bytes
  for (char c : std::string_view("~!@#$%^&*_+|][{}<>?/\"',.;:=0123456789 "))
    EXPECT_NE(STRIP_SET.find(c), std::string_view::npos) << c;
  for (char c : std::string_view("-()`\\abzAZ")) EXPECT_EQ(STRIP_SET.find(c), std::string_view::npos) << c;
}

TEST(WordCleaning, TrailingBlanksGoAndInnerOnesStay) {
  EXPECT_EQ(trim_trailing_blanks("word   "), "word");
  EXPECT_EQ(trim_trailing_blanks(" a b "), " a b");
}

TEST(RecordKeys, WordsNumbersAndNotes) {
  EXPECT_EQ(word_key(0, "house"), "Ahouse");
  EXPECT_EQ(word_key(2, "casa"), "Ccasa");
  EXPECT_EQ(word_key(4, "x"), "Ex");
  EXPECT_EQ(note_key(2, 17), "R17");
  EXPECT_EQ(note_key(0, 5), "P5");
  EXPECT_EQ(number_key(120), "120");
  EXPECT_EQ(number_key(-77), "-77");
}

}  // namespace
}  // namespace quilmar::lookup_rules
