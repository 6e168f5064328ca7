// Cleaning typed words and building look-up keys.
#include "lookup/word_cleaning.h"

#include <gtest/gtest.h>

namespace quilmar::lookup {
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
      {"-word", "-word"},   // the hyphen is not in the strip set
      {"(word", "(word"},   // nor the opening parenthesis
      {"~!@#$%^&*_+|][{}<>?/\"',.;:=word", "word"},
      {"0123456789 x", "x"},
      {"two words ", "two words"},
      {"word, 12", "word, 12"},          // only leading characters go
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

TEST(WordCleaning, KeyIsTheSourceLanguageLetterAndTheWord) {
  EXPECT_EQ(lookup_key(0, "house"), "Ahouse");
  EXPECT_EQ(lookup_key(2, "casa"), "Ccasa");
  EXPECT_EQ(lookup_key(4, "x"), "Ex");
  EXPECT_EQ(trim_trailing_blanks("word   "), "word");
  EXPECT_EQ(trim_trailing_blanks(" a b "), " a b");
}

}  // namespace
}  // namespace quilmar::lookup
