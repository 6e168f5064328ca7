// Horizontal lines: cut at the inside, junctions in the border, crosses over vertical lines.
#include <gtest/gtest.h>

#include "kit_rig.h"

namespace quilmar::screen::testing {
namespace {

TEST(HLine, SeparatorLongerThanTheInsideFillsTheRowAndJoinsTheBorder) {
  KitRig rig;
  ASSERT_TRUE(rig.kit.window_open({3, 3, 17, 77}, BorderKind::SINGLE, 0x1F, 0x1F));
  // Rows and columns count from the inside's top-left cell, so row 2 lands on screen row 3 + 1 + 2
  // = 6. The inside is 73 cells wide (columns 4 to 76); a length of 75 is cut there.
  rig.kit.window_hline(2, 0, 75, BorderKind::SINGLE, 0x1F);
  const TextScreen& screen = rig.kit.screen();
  EXPECT_EQ(screen.cell(6, 3).ch, 0xC3);
  EXPECT_EQ(screen.cell(6, 77).ch, 0xB4);
  for (int col = 4; col <= 76; ++col) ASSERT_EQ(screen.cell(6, col).ch, 0xC4) << col;
  EXPECT_EQ(screen.cell(6, 78).ch, ' ');  // nothing beyond the border
  EXPECT_EQ(screen.cell(5, 3).ch, 0xB3);
}

TEST(HLine, JunctionsForEachBorderAndLineKind) {
  struct Case {
    BorderKind border;
    BorderKind line;
    const char* row;
  };
  constexpr BorderKind SINGLE = BorderKind::SINGLE;
  constexpr BorderKind DOUBLE = BorderKind::DOUBLE;
  // The border fixes the upright stroke of the junction and the line fixes its arm, so all four
  // pairings need a character of their own.
  for (const Case& c : {Case{SINGLE, SINGLE, "├────┤\n"}, Case{SINGLE, DOUBLE, "╞════╡\n"},
                        Case{DOUBLE, SINGLE, "╟────╢\n"}, Case{DOUBLE, DOUBLE, "╠════╣\n"}}) {
    KitRig rig;
    ASSERT_TRUE(rig.kit.window_open({0, 0, 4, 5}, c.border, 0x1E, 0x1E));
    rig.kit.window_hline(1, 0, 4, c.line, 0x1E);
    EXPECT_EQ(rig.chars(2, 0, 2, 5), c.row) << static_cast<int>(c.border) << " " << static_cast<int>(c.line);
  }
}

TEST(HLine, ShortLinesJoinOnlyTheSideTheyReach) {
  KitRig rig;
  ASSERT_TRUE(rig.kit.window_open({0, 0, 5, 7}, BorderKind::SINGLE, 0x1E, 0x1E));
  // The inside is 6 cells wide. Columns 0 to 2 touch only the left border; the next line starts at
  // 2 and is cut to 4 cells, touching only the right; columns 1 to 3 touch neither side.
  rig.kit.window_hline(0, 0, 3, BorderKind::SINGLE, 0x1E);
  rig.kit.window_hline(1, 2, 10, BorderKind::SINGLE, 0x1E);
  rig.kit.window_hline(2, 1, 3, BorderKind::SINGLE, 0x1E);
  rig.kit.window_hline(3, -5, 3, BorderKind::SINGLE, 0x1E);  // entirely left of the inside
  EXPECT_EQ(rig.chars(0, 0, 5, 7),
            "┌──────┐\n"
            "├───   │\n"
            "│  ────┤\n"
            "│ ───  │\n"
            "│      │\n"
            "└──────┘\n");
}

TEST(HLine, CrossesVerticalLines) {
  KitRig rig;
  ASSERT_TRUE(rig.kit.window_open({0, 0, 4, 9}, BorderKind::SINGLE, 0x1E, 0x1E));
  // Inside columns 2 and 5 become screen columns 3 and 6. The third printed row gets no line and
  // shows the strokes unchanged.
  for (int row = 0; row < 3; ++row) rig.kit.window_print(row, 2, 0x1E, "\xB3  \xBA");
  rig.kit.window_hline(0, 0, 8, BorderKind::SINGLE, 0x1E);
  rig.kit.window_hline(1, 0, 8, BorderKind::DOUBLE, 0x1E);
  EXPECT_EQ(rig.chars(1, 0, 3, 9),
            "├──┼──╫──┤\n"
            "╞══╪══╬══╡\n"
            "│  │  ║  │\n");
}

TEST(HLine, KeepsTheBorderColourAndOutsideRowsDrawNothing) {
  KitRig rig;
  ASSERT_TRUE(rig.kit.window_open({0, 0, 3, 5}, BorderKind::SINGLE, 0x1F, 0x1E));
  // The junctions change the border's character but keep its attribute 1F; only the four inside
  // cells take 4E.
  rig.kit.window_hline(0, 0, 4, BorderKind::SINGLE, 0x4E);
  rig.kit.window_hline(2, 0, 4, BorderKind::SINGLE, 0x4E);  // the bottom border row
  EXPECT_EQ(rig.attrs(1, 0, 1, 5), "1F 4E 4E 4E 4E 1F\n");
  EXPECT_EQ(rig.chars(3, 0, 3, 5), "└────┘\n");
}

}  // namespace
}  // namespace quilmar::screen::testing
