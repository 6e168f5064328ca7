// The word a writer means at a pane's cursor, and in a selection.
#include "swap/cursor_word.h"

#include <gtest/gtest.h>

#include <string>

namespace quilmar::swap {
namespace {

// Columns count from 0 as the terminal shows them. The cursor means the word it stands on or the
// one that ends just before it: "house" fills columns 12 to 16 of the first line, so 17 still
// finds it and 40 does not.
TEST(WordAtColumn, Cases) {
  struct Case {
    const char* what;
    // Lines are UTF-8. Some literals are cut in two after an escape because a hex escape swallows
    // each hex digit that follows it: without the cut, the "e" of "eau" would become part of the
    // byte before it.
    std::string line;
    int column;
    std::string word;
  };
  // Columns are not bytes. A wide character takes two, so "house" after two of them and a blank
  // starts at 2 + 2 + 1 = 5; a combining mark takes none, so column 4 is just behind "cafe" with
  // its accent; a malformed byte takes one, which puts "cd" in columns 3 and 4. An apostrophe or a
  // single hyphen belongs to the word when it has letters on both sides.
  const Case cases[] = {
      {"cursor just after the last word", "we bought a house", 17, "house"},
      {"cursor after the word, past the end of the line", "we bought a house", 40, ""},
      {"cursor on the word's first letter", "we bought a house", 12, "house"},
      {"cursor in the middle of a word", "we bought a house", 5, "bought"},
      {"cursor on the word's last letter", "we bought a house", 8, "bought"},
      {"cursor on the blank after a word", "we bought a house", 9, "bought"},
      {"cursor on a blank after a blank", "we  bought", 3, ""},
      {"cursor at the start of a line of blanks", "     ", 0, ""},
      {"empty line", "", 0, ""},
      {"cursor on the first column, on a word", "house", 0, "house"},
      {"cursor on the first column, on a blank", " house", 0, ""},
      {"negative column", "house", -1, ""},
      {"punctuation around the word", "(house),", 8, "house"},
      {"cursor on the opening parenthesis", "a (house) b", 2, "house"},
      {"cursor on the closing punctuation", "a (house), b", 9, "house"},
      {"full stop at the end of a sentence", "We sold the house.", 18, "house"},
      {"quotation marks", "she said \"maison\" twice", 14, "maison"},
      {"inner apostrophe", "don't", 5, "don't"},
      {"inner apostrophe, cursor on it", "l'eau claire", 1, "l'eau"},
      {"outer apostrophes are punctuation", "'house'", 7, "house"},
      {"typographic apostrophe comes out as the keyboard's", "l\xE2\x80\x99" "eau", 5, "l'eau"},
      {"inner hyphen", "a well-known house", 7, "well-known"},
      {"trailing hyphen is punctuation", "well- ", 5, "well"},
      {"two hyphens do not join", "house--home", 3, "house"},
      {"Unicode hyphen comes out as the keyboard's", "well\xE2\x80\x90known", 2, "well-known"},
      {"slash splits: the word under the cursor", "house/home", 7, "home"},
      {"slash splits: on the slash, the word before", "house/home", 5, "house"},
      {"digits are no letters", "house42 x", 7, "house"},
      {"no letter in the run", "a 1234 b", 4, ""},
      {"accents", "un caf\xC3\xA9 cr\xC3\xA8me", 7, "caf\xC3\xA9"},
      {"accented word after accented text: columns count characters, not bytes", "\xC3\xA9t\xC3\xA9 ch\xC3\xA2teau",
       10, "ch\xC3\xA2teau"},
      {"letters CP437 lacks still belong to the word", "Gda\xC5\x84sk", 6, "Gda\xC5\x84sk"},
      {"combining mark stays with its letter", "cafe\xCC\x81 noir", 4, "cafe\xCC\x81"},
      {"wide characters take two columns", "\xE5\xAE\xB6\xE5\xAE\xB6 house", 5, "house"},
      {"cursor on the second half of a wide character", "\xE5\xAE\xB6 x", 1, ""},
      {"German sharp s", "Stra\xC3\x9F" "e", 6, "Stra\xC3\x9F" "e"},
      {"Greek", "\xCE\xBF\xCE\xAF\xCE\xBA\xCE\xBF\xCF\x82", 5, "\xCE\xBF\xCE\xAF\xCE\xBA\xCE\xBF\xCF\x82"},
      {"times sign is no letter", "2\xC3\x97house", 6, "house"},
      {"no-break space separates", "a\xC2\xA0house", 7, "house"},
      {"malformed bytes separate", "ab\xFF" "cd", 5, "cd"},
      {"shell prompt before the word", "$ cat house", 11, "house"},
  };
  // The description is printed on failure, since the loop would otherwise not tell which row went
  // wrong.
  for (const Case& c : cases) EXPECT_EQ(word_at_column(c.line, c.column), c.word) << c.what;
}

// Where the word stands from the cursor, in characters: what an editor's cursor keys
// must cross to reach it, whatever the cells of the line (line numbers, wide characters).
TEST(PlacedWordAtColumn, StartAndLengthInCharacters) {
  struct Case {
    const char* what;
    std::string line;
    int column;
    int start;
    int length;
  };
  const Case cases[] = {
      {"cursor on the first letter", "we bought a house", 12, 0, 5},
      {"cursor inside the word", "we bought a house", 14, -2, 5},
      {"cursor just after the line's last word", "we bought a house", 17, -5, 5},
      {"cursor on the blank after a word", "we bought a house", 9, -6, 6},
      {"cursor on punctuation before the word", "a (house) b", 2, 1, 5},
      {"line numbers before the text", "  1 we bought a house", 16, 0, 5},
      {"wide characters before the word count one each", "\xE5\xAE\xB6\xE5\xAE\xB6 house x", 7, -2, 5},
      {"a wide character next to the word", "\xE5\xAE\xB6" "ab", 3, -1, 2},
      {"a combining mark goes with its letter", "cafe\xCC\x81 noir", 4, -4, 4},
      {"typographic apostrophe is one character", "l\xE2\x80\x99" "eau", 5, -5, 5},
  };
  for (const Case& c : cases) {
    const auto placed = placed_word_at_column(c.line, c.column);
    ASSERT_TRUE(placed) << c.what;
    EXPECT_EQ(placed->word, word_at_column(c.line, c.column)) << c.what;
    EXPECT_EQ(placed->place.start, c.start) << c.what;
    EXPECT_EQ(placed->place.length, c.length) << c.what;
  }
  EXPECT_FALSE(placed_word_at_column("we  bought", 3));
  EXPECT_FALSE(placed_word_at_column("", 0));
}

// A selection may hold several words, and all are kept: outer punctuation goes, and each run of
// white space, line ends included, becomes one blank.
TEST(SelectionWord, Cases) {
  struct Case {
    const char* what;
    std::string text;
    std::string word;
  };
  // Control characters are dropped one at a time and escape sequences are not recognised, so after
  // the escape byte has gone its "[1m" stays in the text as ordinary characters.
  const Case cases[] = {
      {"a word", "house", "house"},
      {"punctuation and blanks around", "  (house),\n", "house"},
      {"several words, white space made single blanks", "ice \t  cream", "ice cream"},
      {"lines joined by one blank", "ice\ncream", "ice cream"},
      {"inner punctuation kept", "rock'n'roll", "rock'n'roll"},
      {"typographic apostrophe", "aujourd\xE2\x80\x99hui", "aujourd'hui"},
      {"accents", "\xC3\xA9t\xC3\xA9", "\xC3\xA9t\xC3\xA9"},
      {"nothing but punctuation", " ,.;- ", ""},
      {"controls and bytes that are no UTF-8 are left out", "ice\x1B[1m\xFF cream\x7F", "ice[1m cream"},
      {"empty", "", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(selection_word(c.text), c.word) << c.what;
}

// The column from is included and to is not: 0 to 5 of "alpha beta" is "alpha". A to of -1 means
// the end of the line, and a start past the end gives nothing.
TEST(CellsBetween, CountsColumnsAsTheTerminalShowsThem) {
  struct Case {
    std::string line;
    int from;
    int to;
    std::string cells;
  };
  // In the last row "e" stands in column 3 and its accent takes no column, so both come out
  // together, while "!" in column 4 is left out.
  const Case cases[] = {
      {"alpha beta", 6, 10, "beta"},
      {"alpha beta", 6, -1, "beta"},
      {"alpha beta", 0, 5, "alpha"},
      {"alpha beta", 20, -1, ""},
      {"\xC3\xA9t\xC3\xA9 x", 0, 3, "\xC3\xA9t\xC3\xA9"},
      {"\xE5\xAE\xB6\xE5\xAE\xB6" "ab", 4, -1, "ab"},
      {"cafe\xCC\x81!", 3, 4, "e\xCC\x81"},
  };
  for (const Case& c : cases) EXPECT_EQ(cells_between(c.line, c.from, c.to), c.cells) << c.line;
}

}  // namespace
}  // namespace quilmar::swap
