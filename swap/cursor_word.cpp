// A pane line as cells, the letters and joiners of a word, and the word chosen at a column.
#include "swap/cursor_word.h"

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "text/codepage.h"

namespace quilmar::swap {
namespace {

// Text is decoded into a vector of cells, and the public functions work on those cells instead of
// on bytes. cells_of fixes the column and width of a cell, so looking up a column, testing for
// blanks and copying agree on positions. word_at_column turns a column into an index, widens it to
// a run of non-blank cells and lets Run pick the word; selection_word trims and rewrites a whole
// text; cells_between copies the original bytes. Cells hold views into the caller's text, so they
// must not outlive it.
struct Range {
  char32_t first;
  char32_t last;
};

bool in_ranges(char32_t c, std::initializer_list<Range> ranges) {
  for (const Range& r : ranges)
    if (c >= r.first && c <= r.last) return true;
  return false;
}

bool is_letter(char32_t c) {
  if (c < 0x80) return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
  // These four lie inside the Latin and Greek ranges below, so they must be refused before the
  // range test.
  if (c == 0xD7 || c == 0xF7 || c == 0x37E || c == 0x387) return false;  // × ÷ and Greek punctuation
  return in_ranges(c, {{0x00C0, 0x024F}, {0x0370, 0x03FF}, {0x0400, 0x0481}, {0x048A, 0x052F}, {0x1E00, 0x1EFF}});
}

bool is_apostrophe(char32_t c) { return c == '\'' || c == 0x2019 || c == 0x02BC; }
bool is_hyphen(char32_t c) { return c == '-' || c == 0x2010 || c == 0x2011; }

bool is_blank(char32_t c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == 0x00A0 || c == 0x3000 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x202F;
}

// Marks drawn over the character before them, and the invisible joiners and selectors.
bool takes_no_cell(char32_t c) {
  return in_ranges(c, {{0x0300, 0x036F}, {0x0483, 0x0489}, {0x1AB0, 0x1AFF}, {0x1DC0, 0x1DFF}, {0x200B, 0x200D},
                       {0x20D0, 0x20FF}, {0xFE00, 0xFE0F}, {0xFE20, 0xFE2F}});
}

bool takes_two_cells(char32_t c) {
  return in_ranges(c, {{0x1100, 0x115F}, {0x2E80, 0x303E}, {0x3041, 0x33FF}, {0x3400, 0x4DBF}, {0x4E00, 0x9FFF},
                       {0xA000, 0xA4CF}, {0xAC00, 0xD7A3}, {0xF900, 0xFAFF}, {0xFE30, 0xFE4F}, {0xFF00, 0xFF60},
                       {0xFFE0, 0xFFE6}, {0x1F300, 0x1F64F}, {0x1F900, 0x1F9FF}, {0x20000, 0x2FFFD},
                       {0x30000, 0x3FFFD}});
}

struct Cell {
  char32_t ch = 0;
  std::string_view text;  // the character and the marks that follow it
  int column = 0;
  int width = 1;
  bool printable = true;  // false for a control and for bytes that are no UTF-8
};

bool is_control(char32_t c) { return c < 0x20 || (c >= 0x7F && c < 0xA0); }

std::vector<Cell> cells_of(std::string_view line) {
  std::vector<Cell> cells;
  int column = 0;
  std::size_t pos = 0;
  while (pos < line.size()) {
    std::size_t length = 0;
    const std::optional<char32_t> decoded = text::decode_utf8(line.substr(pos), length);
    // Bytes that do not decode become U+FFFD, which is neither letter nor blank: they take a cell
    // and end a word, but not a run.
    const char32_t c = decoded ? *decoded : char32_t{0xFFFD};
    // A mark at the very start has no cell to join and becomes a cell of its own.
    if (decoded && takes_no_cell(c) && !cells.empty()) {
      Cell& last = cells.back();
      // pos moves without gaps, so the mark's bytes directly follow the last cell's and the view
      // can simply grow: "e" with U+0301 is 1 + 2 = 3 bytes, still in one column.
      last.text = std::string_view(last.text.data(), last.text.size() + length);
    } else {
      const int width = takes_two_cells(c) ? 2 : 1;
      // A tab is a control but also a blank, so it stays printable and selection_word can turn it
      // into a space.
      cells.push_back({c, line.substr(pos, length), column, width, decoded && (!is_control(c) || is_blank(c))});
      column += width;
    }
    // The loop ends only if decode_utf8 sets a length above zero, for bytes it rejects too.
    pos += length;
  }
  return cells;
}

// The character as a word carries it: the keyboard's apostrophe and hyphen.
void append_character(std::string& out, const Cell& cell) {
  if (is_apostrophe(cell.ch)) {
    out += '\'';
  } else if (is_hyphen(cell.ch)) {
    out += '-';
  } else {
    out += cell.text;
  }
}

constexpr std::size_t NONE = static_cast<std::size_t>(-1);

// Both columns of a wide character find it: a cell at column 4 of width 2 answers to 4 and 5.
std::size_t cell_at(const std::vector<Cell>& cells, int column) {
  for (std::size_t i = 0; i < cells.size(); ++i)
    if (column >= cells[i].column && column < cells[i].column + cells[i].width) return i;
  return NONE;
}

// The word characters of one run of non-blank cells [first, last].
class Run {
 public:
  Run(const std::vector<Cell>& cells, std::size_t first, std::size_t last) : cells_(cells), first_(first), last_(last) {}

  bool in_word(std::size_t i) const { return letter(i) || joiner(i); }

  // The cells [begin, end] of the word holding i, else of the last one before it, else
  // of the first one after it.
  std::optional<std::pair<std::size_t, std::size_t>> word_near(std::size_t anchor) const {
    std::size_t at = anchor;
    if (!in_word(at)) {
      at = NONE;
      for (std::size_t i = anchor; i > first_ && at == NONE;) {
        --i;
        if (in_word(i)) at = i;
      }
      for (std::size_t i = anchor + 1; i <= last_ && at == NONE; ++i)
        if (in_word(i)) at = i;
      if (at == NONE) return std::nullopt;
    }
    std::size_t begin = at;
    while (begin > first_ && in_word(begin - 1)) --begin;
    std::size_t end = at;
    while (end < last_ && in_word(end + 1)) ++end;
    return std::pair{begin, end};
  }

 private:
  bool letter(std::size_t i) const { return is_letter(cells_[i].ch); }
  // Neighbours must be letters, not other joiners, so "a--b" is two words. The bounds are tested
  // first, which keeps i - 1 and i + 1 inside the run.
  bool joiner(std::size_t i) const {
    const char32_t c = cells_[i].ch;
    return (is_apostrophe(c) || is_hyphen(c)) && i > first_ && i < last_ && letter(i - 1) && letter(i + 1);
  }

  const std::vector<Cell>& cells_;
  std::size_t first_;
  std::size_t last_;
};

}  // namespace

std::optional<PlacedWord> placed_word_at_column(std::string_view utf8_line, int column) {
  if (column < 0) return std::nullopt;
  const std::vector<Cell> cells = cells_of(utf8_line);
  const auto usable = [&](std::size_t i) { return i != NONE && !is_blank(cells[i].ch); };
  const std::size_t cursor_cell = cell_at(cells, column);
  std::size_t anchor = cursor_cell;
  if (!usable(anchor)) {
    anchor = column > 0 ? cell_at(cells, column - 1) : NONE;
    if (!usable(anchor)) return std::nullopt;
  }
  std::size_t first = anchor;
  while (first > 0 && !is_blank(cells[first - 1].ch)) --first;
  std::size_t last = anchor;
  while (last + 1 < cells.size() && !is_blank(cells[last + 1].ch)) ++last;
  const auto span = Run(cells, first, last).word_near(anchor);
  if (!span) return std::nullopt;

  PlacedWord placed;
  for (std::size_t i = span->first; i <= span->second; ++i) append_character(placed.word, cells[i]);
  // The cursor's character: the cell under it, or beyond the line's last cell.
  int cursor_index = 0;
  if (cursor_cell != NONE) {
    cursor_index = static_cast<int>(cursor_cell);
  } else {
    const int width = cells.empty() ? 0 : cells.back().column + cells.back().width;
    cursor_index = static_cast<int>(cells.size()) + std::max(0, column - width);
  }
  placed.place.start = static_cast<int>(span->first) - cursor_index;
  placed.place.length = static_cast<int>(span->second - span->first + 1);
  return placed;
}

std::string word_at_column(std::string_view utf8_line, int column) {
  const auto placed = placed_word_at_column(utf8_line, column);
  return placed ? placed->word : std::string();
}

std::string selection_word(std::string_view utf8_text) {
  const std::vector<Cell> cells = cells_of(utf8_text);
  // Without a letter, begin reaches the end of the cells, the second loop stops at once and the
  // result is empty.
  std::size_t begin = 0;
  while (begin < cells.size() && !is_letter(cells[begin].ch)) ++begin;
  std::size_t end = cells.size();
  while (end > begin && !is_letter(cells[end - 1].ch)) --end;
  std::string word;
  for (std::size_t i = begin; i < end; ++i) {
    // Dropped without a blank in its place, so "ab", a 0x01 byte and "c" give "abc".
    if (!cells[i].printable) continue;
    if (!is_blank(cells[i].ch)) {
      append_character(word, cells[i]);
    } else if (!word.empty() && word.back() != ' ') {
      word += ' ';
    }
  }
  return word;
}

std::string cells_between(std::string_view utf8_line, int from, int to) {
  std::string out;
  // A wide character counts by its first column alone: one in columns 2 and 3 is left out for from
  // = 3 and taken whole for to = 3.
  for (const Cell& cell : cells_of(utf8_line))
    if (cell.column >= from && (to < 0 || cell.column < to)) out += cell.text;
  return out;
}

}  // namespace quilmar::swap
