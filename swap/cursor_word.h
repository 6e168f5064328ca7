// The word a writer means at a place in a terminal pane's text (UTF-8, as tmux gives
// it), for the look-up program to open with.
//
// A pane line is a row of cells: a character takes one cell, an East Asian wide one two,
// and a combining mark none (it stays with the character before it). The word at a
// column:
//   - the run of non-blank cells under the column, or, when that cell is blank (or past
//     the end of the line), the run that ends just before it; no word when both are
//     blank, so a cursor after "house" finds house, and a cursor on a blank after a
//     blank finds nothing;
//   - within that run, the word that holds the column, else the last one before it,
//     else the first one after it;
//   - a word is letters, with apostrophes and hyphens that stand between two letters
//     ("l'eau", "well-known"); the punctuation around it is no part of it, so "(house),"
//     gives house.
// Letters are the Latin, Greek and Cyrillic ones. Typographic apostrophes (U+2019,
// U+02BC) come out as "'" and the Unicode hyphens (U+2010, U+2011) as "-", the forms a
// keyboard types. A selection is taken whole: white space made single blanks, and what
// is not a letter stripped from both ends.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quilmar::swap {

// Where a word stands from the cursor, counted in characters as an editor's cursor moves
// (a wide character is one, a mark goes with its character): `start` is the word's first
// character less the cursor's (negative when the word begins before the cursor; a cursor
// past the end of the line counts one character per cell beyond it), `length` the
// word's characters as the line holds them (its typographic apostrophes included).
struct WordPlace {
  int start = 0;
  int length = 0;
};

struct PlacedWord {
  std::string word;  // as word_at_column gives it
  WordPlace place;
};

// The word at the column (0 for the first cell) of the line; empty when there is none.
std::string word_at_column(std::string_view utf8_line, int column);
// The same word with its place; nullopt when there is none.
std::optional<PlacedWord> placed_word_at_column(std::string_view utf8_line, int column);

// The selected text as a look-up takes it; empty when it holds no letter.
std::string selection_word(std::string_view utf8_text);

// The characters of the cells that start from column `from` up to, not including,
// column `to`; to < 0 means to the end of the line.
std::string cells_between(std::string_view utf8_line, int from, int to);

}  // namespace quilmar::swap
