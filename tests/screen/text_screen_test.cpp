// The cell grid: clipping, pictures, row text and the change counter.
#include <gtest/gtest.h>

#include "screen/text_screen.h"

namespace quilmar::screen {
namespace {

// The grid has 25 rows and 80 columns counted from 0, so each of the three writes misses it by one
// step. A dropped write must leave the change counter alone too.
TEST(TextScreen, StartsBlankAndDropsWritesOutside) {
  TextScreen screen;
  EXPECT_EQ(screen.cell(0, 0), (Cell{' ', 0x07}));
  const auto version = screen.version();
  screen.set(-1, 0, Cell{'x', 0x1F});
  screen.set(0, 80, Cell{'x', 0x1F});
  screen.set(25, 0, Cell{'x', 0x1F});
  EXPECT_EQ(screen.version(), version);
  // Reading outside answers a blank cell instead of failing.
  EXPECT_EQ(screen.cell(25, 0), (Cell{' ', 0x07}));
}

TEST(TextScreen, PicturesShowGlyphsAndAttributes) {
  TextScreen screen;
  // Character bytes are CP437 codes: 0xC9 is the corner, 0x01 the face, 0x82 the accented e, and
  // 0x00 shows as a blank.
  screen.set(0, 0, Cell{0xC9, 0x1E});
  screen.set(0, 1, Cell{0x01, 0x1E});
  screen.set(0, 2, Cell{0x82, 0x4F});
  screen.set(1, 1, Cell{0x00, 0x08});
  // The bounds are top, left, bottom, right, both ends included: two rows of four cells.
  EXPECT_EQ(screen.dump_chars(0, 0, 1, 3), "╔☺é \n    \n");
  EXPECT_EQ(screen.dump_attrs(0, 0, 1, 3), "1E 1E 4F 07\n07 08 07 07\n");
  EXPECT_EQ(screen.dump_chars(24, 78, 30, 90), "  \n");  // limited to the screen
  // A bottom above the top gives no rows at all.
  EXPECT_EQ(screen.dump_chars(5, 5, 4, 4), "");
}

TEST(TextScreen, RowTextCutsTrailingBlanks) {
  TextScreen screen;
  for (int col = 0; col < 3; ++col) screen.set(2, 10 + col, Cell{static_cast<unsigned char>('a' + col), 0x07});
  EXPECT_EQ(screen.row_text(2), std::string(10, ' ') + "abc");
  EXPECT_EQ(screen.row_text(2, 11), "bc");
  EXPECT_EQ(screen.row_text(2, 10, 2), "ab");
  // Column 10 plus this count overflows an int, so the count has to be limited before any sum.
  EXPECT_EQ(screen.row_text(2, 10, 2147483647), "abc");
  EXPECT_EQ(screen.row_text(30), "");
}

TEST(TextScreen, VersionCountsChangesOfCellsAndCursor) {
  TextScreen screen;
  auto v = screen.version();
  screen.set(0, 0, Cell{' ', 0x07});  // no change
  EXPECT_EQ(screen.version(), v);
  screen.set(0, 0, Cell{'a', 0x07});
  EXPECT_GT(screen.version(), v);
  v = screen.version();
  screen.set_cursor(CursorPosition{3, 4});
  EXPECT_GT(screen.version(), v);
  v = screen.version();
  screen.set_cursor_visible(false);
  EXPECT_GT(screen.version(), v);
  screen.set_cursor(CursorPosition{-3, 100});
  EXPECT_EQ(screen.cursor(), (CursorPosition{0, 79}));
}

}  // namespace
}  // namespace quilmar::screen
