// The main window and draw_frame: a picture of the whole window after start-up, and what
// each of the four modes draws differently.
#include "lookup/frame.h"

#include <gtest/gtest.h>

#include "program_rig.h"
#include "screen/headless_backend.h"

namespace quilmar::lookup {
namespace {

std::string trim(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// The main window opened and the fixture's section 0 loaded, as start-up leaves them.
struct FrameRig : testing::ScreenRig {
  explicit FrameRig(const std::string& messages_file = testing::fixture_messages()) {
    load_messages(messages_file);
    start_main_window();
  }
  std::string chars(int top, int left, int bottom, int right) const {
    return kit.screen().dump_chars(top, left, bottom, right);
  }
  std::string attrs(int top, int left, int bottom, int right) const {
    return kit.screen().dump_attrs(top, left, bottom, right);
  }
  // Inside row r of the main window from column c, as CP437 bytes, trailing blanks cut.
  std::string row(int r, int c = 0) const { return kit.screen().row_text(4 + r, 4 + c, 73 - c); }
};

TEST(Frame, MainWindowAfterStartUp) {
  FrameRig rig;
  draw_frame(rig.context, FRAME_FULL);
  EXPECT_EQ(rig.chars(3, 3, 18, 79),
            "┌─────────────────────────────────────────────────────────────────────────┐  \n"
            "│                      Quilmar Parlotex by Davenrow                       │  \n"
            "│                                                                         │  \n"
            "├─────────────────────────────────────────────────────────────────────────┤  \n"
            "│    English                                                              │  \n"
            "│                                                                         │  \n"
            "│    English                                                              │  \n"
            "│  » French                                                               │  \n"
            "│    Spanish                                                              │  \n"
            "│    German                                                               │  \n"
            "│    Italian                                                              │  \n"
            "├─────────────────────────────────────────────────────────────────────────┤  \n"
            "│                            F1 Help  F6 Quit                             │  \n"
            "│                               BOTTOM TWO                                │  \n"
            "└─────────────────────────────────────────────────────────────────────────┘  \n"
            "                                                                             \n");
  // Border and text in attr_normal (1Fh); the target row in attr_highlight (1Eh) from
  // its mark on, the blank between mark and name in the window's attribute.
  EXPECT_EQ(rig.attrs(10, 3, 10, 14), "1F 1F 1F 1E 1F 1E 1E 1E 1E 1E 1E 1F\n");
  EXPECT_EQ(rig.attrs(9, 3, 9, 14), "1F 1F 1F 1F 1F 1F 1F 1F 1F 1F 1F 1F\n");
  // The shadow: two columns right of the window from its second row, and the row below
  // shifted two columns right, in 08h; the screen's first row of the window has none.
  EXPECT_EQ(rig.attrs(3, 76, 5, 79), "1F 1F 07 07\n1F 1F 08 08\n1F 1F 08 08\n");
  EXPECT_EQ(rig.attrs(18, 3, 18, 7), "07 07 08 08 08\n");
  EXPECT_EQ(rig.attrs(18, 77, 18, 79), "08 08 08\n");
}

TEST(Frame, LanguageRowsShowResultsAtColumn18CutAtTheBorder) {
  FrameRig rig;
  rig.data.result_lines[0] = "house  ";
  rig.data.result_lines[1] = "maison  (note17)";
  rig.data.result_lines[4] = std::string(60, 'x');
  draw_frame(rig.context, FRAME_RESULTS);
  EXPECT_EQ(rig.row(5), "    " + std::string(14, ' ') + "house");
  EXPECT_EQ(rig.row(6), std::string("  \xAF") + std::string(15, ' ') + "maison  (note17)");
  EXPECT_EQ(rig.row(9, 18), std::string(55, 'x'));
  EXPECT_EQ(rig.kit.screen().cell(13, 77).ch, 0xB3);  // the border is intact
  EXPECT_EQ(rig.kit.screen().cell(10, 4 + 18).attr, 0x1E);
  EXPECT_EQ(rig.kit.screen().cell(9, 4 + 18).attr, 0x1F);
}

TEST(Frame, ModesDifferInNamesSeparatorAndBottomRows) {
  // Each mode drawn over the same scribbled window: long names from an earlier drawing,
  // text on rows 2, 11 and 12.
  struct Case {
    int mode;
    std::string row5;      // English, with a result
    bool separator;        // row 2 redrawn
    bool bottom_rows;      // rows 11 and 12 redrawn
  };
  const std::string result = "house  ";
  const Case cases[] = {
      {FRAME_FULL, "    English       " + result, true, true},
      // The name is written over the old one without clearing, the mark column blanked.
      {FRAME_TARGET, "    EnglishLONGNAM" + result, true, true},
      // Names are not redrawn: the row is cleared from column 15.
      {FRAME_RESULTS, "    EnglishLONG   " + result, true, false},
      {FRAME_CANCELLED, "    EnglishLONG   " + result, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    FrameRig rig;
    rig.kit.window_print(2, 0, 0x1F, "scribble");
    rig.kit.window_print(5, 2, 0x1F, "# EnglishLONGNAME on row five");
    rig.kit.window_print(11, 0, 0x1F, "scribble on row eleven, long enough to show both ends of the line.");
    rig.kit.window_print(12, 0, 0x1F, "scribble");
    rig.data.result_lines[0] = result;
    draw_frame(rig.context, c.mode);
    EXPECT_EQ(rig.row(5), trim(c.row5));
    EXPECT_EQ(rig.row(2).substr(0, 8), c.separator ? std::string(8, '\xC4') : "scribble");
    if (c.bottom_rows) {
      EXPECT_EQ(rig.row(11), "scribble on row eleven, longF1 Help  F6 Quitboth ends of the line.");
      EXPECT_EQ(rig.row(12), "scribble" + std::string(23, ' ') + "BOTTOM TWO");
    } else {
      EXPECT_EQ(rig.row(11), "scribble on row eleven, long enough to show both ends of the line.");
      EXPECT_EQ(rig.row(12), "scribble");
    }
  }
}

TEST(Frame, LongNamesAreCutBeforeTheField) {
  FrameRig rig(
      "##### long\nEnglish-language\nFrench-language!\nSpanish\nGerman\nItalian\n"
      "5\n6\n7\n8\n9\n10\n11\n12\n13\n14\n15\n" + std::string(74, 'w') + "\nshort\n@@@@@\n");
  rig.data.result_lines[0] = "house  ";
  draw_frame(rig.context, FRAME_FULL);
  // Fourteen characters of a name fit before column 18, on the language rows and on the
  // source language's row, where the input field begins.
  EXPECT_EQ(rig.row(3), "    English-langua");
  EXPECT_EQ(rig.row(5), "    English-languahouse");
  EXPECT_EQ(rig.row(6), "  \xAF French-languag");
  // A bottom line wider than the inside is not drawn.
  EXPECT_EQ(rig.row(11), "");
  EXPECT_EQ(rig.row(12), std::string(34, ' ') + "short");
  // After a result drawing, columns 15 to 17 are blank: eleven characters show.
  draw_frame(rig.context, FRAME_RESULTS);
  EXPECT_EQ(rig.row(5), "    English-lan   house");
  EXPECT_EQ(rig.row(3), "    English-langua");
}

TEST(Frame, CursorStaysShownInTheFieldAndAloneOtherwise) {
  FrameRig rig;
  rig.kit.cursor_move({7, 25});
  rig.kit.cursor_show();
  rig.data.state.input_active = true;
  draw_frame(rig.context, FRAME_TARGET);
  EXPECT_TRUE(rig.kit.cursor_visible());
  EXPECT_EQ(rig.kit.cursor_read(), (screen::CursorPosition{7, 25}));
  rig.kit.cursor_hide();
  rig.data.state.input_active = false;
  draw_frame(rig.context, FRAME_TARGET);
  EXPECT_FALSE(rig.kit.cursor_visible());
}

}  // namespace
}  // namespace quilmar::lookup
