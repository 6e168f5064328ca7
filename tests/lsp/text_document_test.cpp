// Positions in UTF-16 code units and in UTF-8 bytes, line ends, and edits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lsp/text_document.h"

namespace quilmar::lsp {
namespace {

struct PositionCase {
  Position position;
  PositionEncoding encoding;
  std::size_t offset;
};

// "é" is 2 bytes and 1 UTF-16 unit; "𝄞" (U+1D11E) 4 bytes and 2 units.
TEST(TextDocument, PositionsCountInTheAgreedEncoding) {
  const TextDocument document("aé𝄞b\r\nx\ry\nlast", 1);
  const std::vector<PositionCase> cases = {
      {{0, 0}, PositionEncoding::utf16, 0},
      {{0, 1}, PositionEncoding::utf16, 1},
      {{0, 2}, PositionEncoding::utf16, 3},
      {{0, 3}, PositionEncoding::utf16, 3},   // inside the surrogate pair: its start
      {{0, 4}, PositionEncoding::utf16, 7},
      {{0, 5}, PositionEncoding::utf16, 8},   // the line's end, before CR LF
      {{0, 99}, PositionEncoding::utf16, 8},  // past the end of the line
      {{0, 3}, PositionEncoding::utf8, 3},
      {{0, 4}, PositionEncoding::utf8, 3},    // inside a character: its start
      {{0, 7}, PositionEncoding::utf8, 7},
      {{1, 0}, PositionEncoding::utf16, 10},  // after CR LF
      {{2, 0}, PositionEncoding::utf16, 12},  // after a lone CR
      {{3, 2}, PositionEncoding::utf16, 16},
      {{9, 0}, PositionEncoding::utf16, 18},  // past the last line: the end
  };
  for (const PositionCase& c : cases) {
    EXPECT_EQ(document.offset_of(c.position, c.encoding), c.offset)
        << "line " << c.position.line << " character " << c.position.character;
  }
  EXPECT_EQ(document.position_of(7, PositionEncoding::utf16), (Position{0, 4}));
  EXPECT_EQ(document.position_of(7, PositionEncoding::utf8), (Position{0, 7}));
  EXPECT_EQ(document.position_of(13, PositionEncoding::utf16), (Position{2, 1}));
}

TEST(TextDocument, EditsReplaceTheirRangeAndTheLinesFollow) {
  TextDocument document("one\ntwo\nthree", 1);
  const auto at = [&](std::uint32_t line, std::uint32_t character) {
    return document.offset_of({line, character}, PositionEncoding::utf16);
  };
  document.replace(at(0, 1), at(1, 1), "NE\nT", 2);  // "one\nt" becomes "oNE\nT"
  EXPECT_EQ(document.text(), "oNE\nTwo\nthree");
  document.replace(at(2, 0), at(2, 0), "a\nb", 3);
  EXPECT_EQ(document.text(), "oNE\nTwo\na\nbthree");
  EXPECT_EQ(at(3, 1), 11u);
  EXPECT_EQ(document.version(), 3);
  document.replace_all("x", 4);
  EXPECT_EQ(at(1, 0), 1u);
}

}  // namespace
}  // namespace quilmar::lsp
