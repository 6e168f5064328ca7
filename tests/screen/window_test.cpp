// Windows over a background: borders, the inside, shadows, saved areas and titles,
// compared as pictures of characters and attributes.
#include <gtest/gtest.h>

#include "kit_rig.h"

namespace quilmar::screen::testing {
namespace {

// The rectangle is top, left, bottom, right with both ends included, followed by the border's
// attribute and then the inside's. Printing counts from the first cell inside the border, so 0,0
// here is screen cell 2,3.
TEST(Window, OpensWithShadowOverBackgroundAndCloses) {
  KitRig rig;
  rig.background(8, 13);
  // Taken before the window opens, since closing has to bring back exactly these cells, those
  // under the shadow included.
  const std::string before_chars = rig.chars(0, 0, 6, 12);
  const std::string before_attrs = rig.attrs(0, 0, 6, 12);

  ASSERT_TRUE(rig.kit.window_open({1, 2, 4, 8}, BorderKind::SINGLE, 0x1F, 0x1E));
  rig.kit.window_print(0, 0, 0x1E, "Hi");
  rig.kit.window_shadow(0x08);

  EXPECT_EQ(rig.chars(0, 0, 6, 12),
            ".............\n"
            "..┌─────┐....\n"
            "..│Hi   │....\n"
            "..│     │....\n"
            "..└─────┘....\n"
            ".............\n"
            ".............\n");
  // The shadow lies one row down and two columns right of the window: columns 9 and 10 on rows 2
  // to 4, and columns 4 to 10 on row 5. It changes attributes alone, so the dots beneath it stay
  // in the character picture.
  EXPECT_EQ(rig.attrs(0, 0, 6, 12),
            "07 07 07 07 07 07 07 07 07 07 07 07 07\n"
            "07 07 1F 1F 1F 1F 1F 1F 1F 07 07 07 07\n"
            "07 07 1F 1E 1E 1E 1E 1E 1F 08 08 07 07\n"
            "07 07 1F 1E 1E 1E 1E 1E 1F 08 08 07 07\n"
            "07 07 1F 1F 1F 1F 1F 1F 1F 08 08 07 07\n"
            "07 07 07 07 08 08 08 08 08 08 08 07 07\n"
            "07 07 07 07 07 07 07 07 07 07 07 07 07\n");

  rig.kit.window_close();
  EXPECT_EQ(rig.chars(0, 0, 6, 12), before_chars);
  EXPECT_EQ(rig.attrs(0, 0, 6, 12), before_attrs);
}

TEST(Window, DoubleBorder) {
  KitRig rig;
  ASSERT_TRUE(rig.kit.window_open({0, 0, 2, 4}, BorderKind::DOUBLE, 0x1E, 0x1E));
  EXPECT_EQ(rig.chars(0, 0, 2, 4), "╔═══╗\n║   ║\n╚═══╝\n");
}

// Open windows behave as a stack: closing takes the newest away and makes the one below active
// again, with its own size for later printing.
TEST(Window, NestedWindowsCloseInOrderAndCloseAllRestoresEverything) {
  KitRig rig;
  rig.background(25, 80, 'x', 0x17);
  // Characters and attributes are joined into one string, so that a single comparison catches a
  // cell restored with the wrong colour as well as one with the wrong character.
  const std::string empty_screen = rig.kit.screen().dump_chars() + rig.kit.screen().dump_attrs();

  ASSERT_TRUE(rig.kit.window_open({3, 3, 17, 77}, BorderKind::SINGLE, 0x1F, 0x1F));
  rig.kit.window_shadow(0x08);
  rig.kit.window_print(0, 0, 0x1F, "main");
  const std::string with_main = rig.kit.screen().dump_chars() + rig.kit.screen().dump_attrs();

  ASSERT_TRUE(rig.kit.window_open({5, 35, 11, 50}, BorderKind::DOUBLE, 0x1F, 0x1F));
  rig.kit.window_shadow(0x08);
  EXPECT_EQ(rig.kit.open_window_count(), 2);
  // The border takes one cell on each side: 50 - 35 - 1 = 14 columns, and 11 - 5 - 1 = 5 rows.
  EXPECT_EQ(rig.kit.window_columns(), 14);
  EXPECT_EQ(rig.kit.window_rows(), 5);

  rig.kit.window_close();
  // The picture holds the main window with its text and shadow, so the inner window must have
  // saved those and not the bare background.
  EXPECT_EQ(rig.kit.screen().dump_chars() + rig.kit.screen().dump_attrs(), with_main);
  EXPECT_EQ(rig.kit.window_columns(), 73);  // the main window is active again

  // Opened again so that closing all has two nested windows to undo, the newest first; in the
  // other order the inner window's saved cells would paint parts of the main one back.
  ASSERT_TRUE(rig.kit.window_open({5, 35, 11, 50}, BorderKind::DOUBLE, 0x1F, 0x1F));
  rig.kit.window_close_all();
  EXPECT_EQ(rig.kit.open_window_count(), 0);
  EXPECT_EQ(rig.kit.screen().dump_chars() + rig.kit.screen().dump_attrs(), empty_screen);
  EXPECT_EQ(rig.kit.window_columns(), 80);
}

TEST(Window, ShadowAtTheScreenEdgeIsCutAndRestored) {
  KitRig rig;
  rig.background(25, 80, 'x', 0x17);
  // The right border is in column 78 and the bottom one in row 24, so of the shadow just column 79
  // is on the screen; column 80 and row 25 are cut off.
  ASSERT_TRUE(rig.kit.window_open({20, 70, 24, 78}, BorderKind::SINGLE, 0x1F, 0x1F));
  rig.kit.window_shadow(0x08);
  EXPECT_EQ(rig.kit.screen().cell(21, 79).attr, 0x08);
  rig.kit.window_close();
  // Covers the window and the strip of shadow beside it, cell by cell, so that a failure names the
  // place.
  for (int row = 20; row < 25; ++row) {
    for (int col = 70; col < 80; ++col) EXPECT_EQ(rig.kit.screen().cell(row, col), (Cell{'x', 0x17})) << row << "," << col;
  }
}

TEST(Window, RefusesRectanglesOffScreenOrWithoutInside) {
  KitRig rig;
  struct Case {
    int top, left, bottom, right;
  };
  // The first four cross one screen edge each by a single cell. The next two leave no cell between
  // opposite borders, as 1 - 0 - 1 = 0, and the last has its bottom above its top.
  for (const Case& c : {Case{-1, 0, 5, 5}, Case{0, -1, 5, 5}, Case{20, 0, 25, 5}, Case{0, 70, 5, 80},
                        Case{0, 0, 1, 5}, Case{0, 0, 5, 1}, Case{5, 5, 2, 10}}) {
    EXPECT_FALSE(rig.kit.window_open({c.top, c.left, c.bottom, c.right}, BorderKind::SINGLE, 0x1F, 0x1F))
        << c.top << " " << c.left << " " << c.bottom << " " << c.right;
  }
  EXPECT_EQ(rig.kit.open_window_count(), 0);
  // The largest window that fits is accepted, even though no room is left for a shadow.
  EXPECT_TRUE(rig.kit.window_open({0, 0, 24, 79}, BorderKind::SINGLE, 0x1F, 0x1F));
}

// The inside is 8 columns by 2 rows. From column 5 just "abc" fits in columns 5 to 7; from column
// -2 the "x" and "y" fall left of the inside and "z" lands in column 0. Neither text may touch the
// border.
TEST(Window, PrintIsCutAtTheRightEdgeAndRowsOutsideDrawNothing) {
  KitRig rig;
  rig.background(6, 12);
  ASSERT_TRUE(rig.kit.window_open({0, 0, 3, 9}, BorderKind::SINGLE, 0x07, 0x07));
  rig.kit.window_print(0, 5, 0x07, "abcdefgh");
  rig.kit.window_print(1, -2, 0x07, "xyz");
  rig.kit.window_print(2, 0, 0x07, "never");   // below the inside
  rig.kit.window_print(-1, 0, 0x07, "never");  // on the border
  EXPECT_EQ(rig.chars(0, 0, 4, 11),
            "┌────────┐..\n"
            "│     abc│..\n"
            "│z       │..\n"
            "└────────┘..\n"
            "............\n");
}

// The start column is 73 / 2 - length / 2 in whole numbers: 36 - 2 = 34 for four letters and 36 -
// 36 = 0 for 73. A text of 74 is not cut as in window_print but left out entirely.
TEST(Window, CentreUsesHalfWidthMinusHalfLengthAndRefusesTooWideText) {
  KitRig rig;
  ASSERT_TRUE(rig.kit.window_open({3, 3, 17, 77}, BorderKind::SINGLE, 0x1F, 0x1F));  // 73 wide inside
  rig.kit.window_centre(0, 0x1F, "abcd");
  // The inside starts at screen row 4, column 4, hence the 4 added to each window position.
  EXPECT_EQ(rig.kit.screen().row_text(4, 4 + 34, 4), "abcd");
  EXPECT_EQ(rig.kit.screen().row_text(4, 4, 34), "");

  rig.kit.window_centre(1, 0x1F, "abc");  // 36 - 1
  EXPECT_EQ(rig.kit.screen().row_text(5, 4 + 35, 3), "abc");

  rig.kit.window_centre(2, 0x1F, std::string(73, 'w'));
  EXPECT_EQ(rig.kit.screen().row_text(6, 4, 73), std::string(73, 'w'));

  rig.kit.window_centre(3, 0x1F, std::string(74, 'w'));
  EXPECT_EQ(rig.kit.screen().row_text(7, 4, 73), "");
}

TEST(Window, ClearAndClearToEndOfRowUseTheirAttributes) {
  KitRig rig;
  ASSERT_TRUE(rig.kit.window_open({0, 0, 3, 7}, BorderKind::SINGLE, 0x1F, 0x1E));
  rig.kit.window_print(0, 0, 0x4F, "abcdef");
  rig.kit.window_print(1, 0, 0x4F, "ghijkl");
  rig.kit.window_goto(0, 2);
  // Clears from the cursor set by window_goto to the right edge, with the inside's attribute from
  // the opening (0x1E) and not that of the printed text (0x4F).
  rig.kit.window_clear_eol();
  EXPECT_EQ(rig.chars(1, 1, 1, 6), "ab    \n");
  EXPECT_EQ(rig.attrs(1, 1, 1, 6), "4F 4F 1E 1E 1E 1E\n");
  rig.kit.window_clear(0x70);
  EXPECT_EQ(rig.chars(1, 1, 2, 6), "      \n      \n");
  // The picture is one column wider on both sides, to show that the border keeps 0x1F while the
  // inside takes the attribute given to the clear.
  EXPECT_EQ(rig.attrs(1, 0, 2, 7), "1F 70 70 70 70 70 70 1F\n1F 70 70 70 70 70 70 1F\n");
}

// Left and right titles keep one border cell between themselves and the corner. The centred one
// follows the rule of centred text: 18 / 2 - 3 / 2 = 8 inside the border, which is screen column
// 9.
TEST(Window, TitleInThreePlaces) {
  struct Case {
    TitlePlace place;
    const char* top_row;
  };
  // A place outside the three is taken as the right one.
  for (const Case& c : {Case{TitlePlace::LEFT, "┌─ABC──────────────┐\n"}, Case{TitlePlace::CENTRE, "┌────────ABC───────┐\n"},
                        Case{TitlePlace::RIGHT, "┌──────────────ABC─┐\n"},
                        Case{static_cast<TitlePlace>(0x1F), "┌──────────────ABC─┐\n"}}) {
    // A new rig for each case, so that no title of an earlier case is left on the row.
    KitRig rig;
    ASSERT_TRUE(rig.kit.window_open({0, 0, 4, 19}, BorderKind::SINGLE, 0x1E, 0x1E));
    rig.kit.window_title("ABC", c.place, 0x4F);
    EXPECT_EQ(rig.chars(0, 0, 0, 19), c.top_row) << static_cast<int>(c.place);
  }
}

// Six cells lie between the corners, so the first six characters remain and both corners survive.
TEST(Window, TitleWiderThanTheInsideIsCutToIt) {
  KitRig rig;
  ASSERT_TRUE(rig.kit.window_open({0, 0, 4, 7}, BorderKind::DOUBLE, 0x1E, 0x1E));
  rig.kit.window_title("[ Configuration ]", TitlePlace::CENTRE, 0x1E);
  EXPECT_EQ(rig.chars(0, 0, 0, 7), "╔[ Conf╗\n");
}

TEST(Window, WithoutWindowTheWholeScreenIsTheInside) {
  KitRig rig;
  EXPECT_EQ(rig.kit.window_rows(), 25);
  EXPECT_EQ(rig.kit.window_columns(), 80);
  // Columns 78 and 79 take two letters; the third is cut and does not wrap or scroll, though this
  // is the last row.
  rig.kit.window_print(24, 78, 0x07, "abc");
  EXPECT_EQ(rig.kit.screen().row_text(24, 78), "ab");
  rig.kit.window_shadow(0x08);  // no window: nothing to shadow
  rig.kit.window_title("T", TitlePlace::LEFT, 0x07);
  EXPECT_EQ(rig.kit.screen().row_text(0), "");
  rig.kit.window_close();  // nothing open: nothing happens
  EXPECT_EQ(rig.kit.open_window_count(), 0);
}

// The cursor calls count from the screen's corner even with a window open, unlike window_goto and
// window_print, and a position off the screen is moved to the nearest cell on it.
TEST(Cursor, HideShowReadMoveInScreenPositions) {
  KitRig rig;
  ASSERT_TRUE(rig.kit.window_open({3, 3, 17, 77}, BorderKind::SINGLE, 0x1F, 0x1F));
  rig.kit.cursor_move(CursorPosition{7, 22});
  EXPECT_EQ(rig.kit.cursor_read(), (CursorPosition{7, 22}));
  rig.kit.cursor_hide();
  EXPECT_FALSE(rig.kit.screen().cursor_visible());
  rig.kit.cursor_show();
  EXPECT_TRUE(rig.kit.cursor_visible());
  rig.kit.cursor_move(CursorPosition{30, -4});
  EXPECT_EQ(rig.kit.cursor_read(), (CursorPosition{24, 0}));
}

// No call here asks for the screen to be shown: the wait itself hands the grid to the backend, so
// text printed just before a pause is visible during it.
TEST(Kit, WaitShowsTheScreenAndCountsTime) {
  KitRig rig;
  rig.kit.window_print(0, 0, 0x07, "shown");
  rig.kit.wait_ms(2000);
  EXPECT_EQ(rig.backend.waited_ms(), 2000);
  EXPECT_EQ(rig.backend.last_presented().row_text(0), "shown");
  rig.kit.beep();
  EXPECT_EQ(rig.backend.beeps(), 1);
}

}  // namespace
}  // namespace quilmar::screen::testing
