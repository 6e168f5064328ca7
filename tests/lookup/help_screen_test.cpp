// The help screen: its window and lines over the main window, what it refuses (F1 while
// open, other keys), how it closes (Esc, Space, the quit command) and what it gives back
// (the screen below, commands_enabled, the cursor), also over a pick list.
#include "lookup/help_screen.h"

#include <gtest/gtest.h>

#include <vector>

#include "program_rig.h"

namespace quilmar::lookup {
namespace {

using screen::TextScreen;
namespace keys = screen::keys;

// Message lines 0 to 17 of a section, then the given help lines (message lines 18 on).
std::string message_file(const std::vector<std::string>& help) {
  std::string text = "##### English\n";
  for (int n = 0; n < HELP_FIRST_LINE; ++n) text += "message " + std::to_string(n) + "\n";
  for (const std::string& line : help) text += line + "\n";
  return text + "@@@@@\n";
}

std::vector<std::string> numbered_help(int count) {
  std::vector<std::string> lines;
  for (int i = 0; i < count; ++i) lines.push_back("help line " + std::to_string(i));
  return lines;
}

// The look-up program's main window with some text in it, and the help lines loaded.
struct HelpRig : testing::ScreenRig {
  explicit HelpRig(const std::vector<std::string>& help) {
    load_messages(message_file(help));
    start_main_window();
    kit.window_centre(0, context.colours.attr_normal, "Quilmar Parlotex by Davenrow");
    kit.window_print(3, 4, context.colours.attr_normal, "English");
    kit.window_print(3, 18, context.colours.attr_field_edit, "typed word");
    for (int row = 5; row < 10; ++row) kit.window_print(row, 4, context.colours.attr_normal, "language row");
  }

  // F1 opens the help screen, as the program registers it.
  void register_f1() {
    kit.key_handler_set(keys::F1, [this] { show_help_screen(context); });
  }

  // The help window's border and inside as seen on a screen.
  static std::string help_window(const TextScreen& screen) { return screen.dump_chars(2, 3, 19, 77); }
};

TEST(HelpScreen, DrawsTheHelpLinesCentredInAHighlightedWindowWithoutShadow) {
  HelpRig rig({"F1  this help", "F2  language of the typed word", "\" \"", "Esc or Space: back"});
  rig.backend.type("<Esc>");
  show_help_screen(rig.context);

  ASSERT_EQ(rig.backend.snapshots().size(), 1u);
  const TextScreen& seen = rig.backend.snapshots()[0];
  EXPECT_EQ(HelpRig::help_window(seen),
            "┌─────────────────────────────────────────────────────────────────────────┐\n"
            "│                              F1  this help                              │\n"
            "│                     F2  language of the typed word                      │\n"
            "│                                                                         │\n"
            "│                           Esc or Space: back                            │\n"
            "│                                                                         │\n"
            "│                                                                         │\n"
            "│                                                                         │\n"
            "│                                                                         │\n"
            "│                                                                         │\n"
            "│                                                                         │\n"
            "│                                                                         │\n"
            "│                                                                         │\n"
            "│                                                                         │\n"
            "│                                                                         │\n"
            "│                                                                         │\n"
            "│                                                                         │\n"
            "└─────────────────────────────────────────────────────────────────────────┘\n");
  // Border and text in attr_highlight (1Eh); the cells right of and below the window keep
  // the main window's shadow and background (no shadow of its own).
  EXPECT_EQ(seen.dump_attrs(2, 2, 3, 5), "07 1E 1E 1E\n07 1E 1E 1E\n");
  EXPECT_EQ(seen.dump_attrs(3, 77, 3, 79), "1E 07 07\n");
  EXPECT_EQ(seen.dump_attrs(18, 76, 20, 79), "1E 1E 08 08\n1E 1E 07 07\n07 07 07 07\n");
  EXPECT_EQ(rig.backend.beeps(), 0);
}

TEST(HelpScreen, ClosesOnEscOrSpaceAndBeepsAtOtherKeys) {
  struct Case {
    const char* keys;
    int beeps;
  };
  for (const Case& c : {Case{"<Esc>", 0}, Case{"<Space>", 0}, Case{" ", 0}, Case{"x<Esc>", 1},
                        Case{"<Enter><F3>q<Space>", 3}, Case{"<0x0000><Esc><Esc>", 1},
                        Case{"<0x0000><Space><Space>", 1}, Case{"<0x0000>x<Esc>", 1}}) {
    SCOPED_TRACE(c.keys);
    HelpRig rig(numbered_help(3));
    const std::string before = HelpRig::everything(rig.kit.screen());
    rig.backend.type(c.keys);
    show_help_screen(rig.context);

    // Every key of the script was read: a 0 key takes the key after it along.
    EXPECT_EQ(rig.backend.keys_left(), 0u);
    EXPECT_EQ(rig.backend.beeps(), c.beeps);
    for (const TextScreen& seen : rig.backend.snapshots()) {
      EXPECT_NE(seen.row_text(3, 4, 73).find("help line 0"), std::string::npos);
    }
    EXPECT_EQ(HelpRig::everything(rig.kit.screen()), before);
    EXPECT_EQ(rig.kit.open_window_count(), 1);
    EXPECT_FALSE(rig.data.state.help_open);
    EXPECT_TRUE(rig.data.state.commands_enabled);
  }
}

TEST(HelpScreen, ShowsTheLinesUpToTheFirstMissingOneAndAtMostSixteen) {
  struct Case {
    int help_lines;
    int shown;
  };
  for (const Case& c : {Case{0, 0}, Case{1, 1}, Case{15, 15}, Case{16, 16}, Case{17, 16}, Case{18, 16}, Case{21, 16}}) {
    SCOPED_TRACE(c.help_lines);
    HelpRig rig(numbered_help(c.help_lines));
    rig.backend.type("<Esc>");
    show_help_screen(rig.context);

    const TextScreen& seen = rig.backend.snapshots().at(0);
    int shown = 0;
    for (int row = 3; row <= 18; ++row) {
      const std::string inside = seen.row_text(row, 4, 73);
      const int k = row - 3;
      if (k < c.shown) {
        const std::string line = "help line " + std::to_string(k);
        EXPECT_EQ(inside, std::string(static_cast<std::size_t>(36 - line.size() / 2), ' ') + line) << row;
        ++shown;
      } else {
        EXPECT_EQ(inside, "") << row;
      }
    }
    EXPECT_EQ(shown, c.shown);
    // The bottom border stays whole: a 17th line is not written over it.
    EXPECT_EQ(seen.dump_chars(19, 3, 19, 6), "└───\n");
  }
}

TEST(HelpScreen, ALineWiderThanTheInsideIsNotDrawn) {
  const std::string fits(73, 'f');
  const std::string too_wide(74, 'w');
  HelpRig rig({"first", too_wide, fits, "last"});
  rig.backend.type("<Esc>");
  show_help_screen(rig.context);

  const TextScreen& seen = rig.backend.snapshots().at(0);
  EXPECT_EQ(seen.row_text(3, 4, 73), std::string(34, ' ') + "first");
  EXPECT_EQ(seen.row_text(4, 4, 73), "");
  EXPECT_EQ(seen.row_text(5, 4, 73), fits);
  EXPECT_EQ(seen.row_text(6, 4, 73), std::string(34, ' ') + "last");
  // The border beside the refused line is untouched.
  EXPECT_EQ(seen.dump_chars(4, 3, 4, 3), "│\n");
  EXPECT_EQ(seen.dump_chars(4, 77, 4, 77), "│\n");
}

TEST(HelpScreen, F1WhileOpenDoesNothingAndDoesNotBeep) {
  HelpRig rig(numbered_help(2));
  rig.register_f1();
  rig.backend.type("<F1><F1><Esc>");
  show_help_screen(rig.context);

  ASSERT_EQ(rig.backend.snapshots().size(), 3u);
  // The same single help window at every read; no second one over it.
  EXPECT_EQ(HelpRig::everything(rig.backend.snapshots()[2]), HelpRig::everything(rig.backend.snapshots()[0]));
  EXPECT_EQ(rig.backend.beeps(), 0);
  EXPECT_EQ(rig.kit.open_window_count(), 1);
  EXPECT_FALSE(rig.data.state.help_open);
}

TEST(HelpScreen, GuardsTheCommandsWhileOpenAndPutsTheFlagBack) {
  struct Case {
    bool commands_enabled;
  };
  for (const Case& c : {Case{true}, Case{false}}) {
    HelpRig rig(numbered_help(2));
    rig.data.state.commands_enabled = c.commands_enabled;
    std::vector<std::pair<bool, bool>> seen_by_f2;  // (commands_enabled, help_open) inside the read
    rig.kit.key_handler_set(keys::F2, [&] {
      seen_by_f2.emplace_back(rig.data.state.commands_enabled, rig.data.state.help_open);
    });
    rig.backend.type("<F2><Esc>");
    show_help_screen(rig.context);

    EXPECT_EQ(seen_by_f2, (std::vector<std::pair<bool, bool>>{{false, true}}));
    EXPECT_EQ(rig.data.state.commands_enabled, c.commands_enabled);
    EXPECT_FALSE(rig.data.state.help_open);
  }
}

TEST(HelpScreen, HidesTheCursorOnlyWhileTheInputFieldIsActive) {
  struct Case {
    bool input_active;
    bool visible_before;
    bool visible_while_open;
    bool visible_after;
  };
  for (const Case& c : {Case{true, true, false, true}, Case{false, true, true, true}, Case{false, false, false, false}}) {
    HelpRig rig(numbered_help(2));
    rig.data.state.input_active = c.input_active;
    rig.kit.cursor_move({7, 30});
    if (c.visible_before) {
      rig.kit.cursor_show();
    } else {
      rig.kit.cursor_hide();
    }
    rig.backend.type("<Esc>");
    show_help_screen(rig.context);

    EXPECT_EQ(rig.backend.snapshots().at(0).cursor_visible(), c.visible_while_open) << c.input_active;
    EXPECT_EQ(rig.kit.cursor_visible(), c.visible_after) << c.input_active;
    EXPECT_EQ(rig.kit.cursor_read(), (screen::CursorPosition{7, 30}));
  }
}

TEST(HelpScreen, OverAPickListGivesTheListBackUnchanged) {
  HelpRig rig(numbered_help(2));
  rig.register_f1();
  rig.backend.type("<Down><F1>x<Esc><Enter>");
  const int chosen = rig.kit.pick_list({3, 18, 17, -1}, {screen::BorderKind::SINGLE, 0x1F, 0x1F, 0x71}, {"one", "two", "three"}, 0);

  EXPECT_EQ(chosen, 1);
  const auto& seen = rig.backend.snapshots();
  ASSERT_EQ(seen.size(), 5u);
  EXPECT_NE(seen[2].row_text(3, 4, 73).find("help line 0"), std::string::npos);  // help over the list
  EXPECT_EQ(HelpRig::everything(seen[4]), HelpRig::everything(seen[1]));       // the list as it was
  EXPECT_EQ(seen[4].cursor(), seen[1].cursor());
  EXPECT_EQ(seen[4].cursor_visible(), seen[1].cursor_visible());
  EXPECT_EQ(rig.backend.beeps(), 1);  // the x on the help screen
}

TEST(HelpScreen, TheQuitCommandClosesItAndTheReaderBehindIt) {
  HelpRig rig(numbered_help(2));
  rig.register_f1();
  // The quit command as the program registers it: pass-through Esc, and one more Esc for
  // the reader behind the help screen.
  rig.kit.key_handler_set(
      keys::F6,
      [&rig] {
        rig.data.state.running = false;
        if (rig.data.state.help_open) rig.kit.key_stuff(keys::ESC);
      },
      keys::ESC);
  rig.backend.type("<F1><F6>");
  const int chosen = rig.kit.pick_list({3, 18, 17, -1}, {screen::BorderKind::SINGLE, 0x1F, 0x1F, 0x71}, {"one", "two"}, 0);

  EXPECT_EQ(chosen, -1);
  EXPECT_EQ(rig.backend.keys_left(), 0u);
  EXPECT_FALSE(rig.data.state.help_open);
  EXPECT_EQ(rig.kit.open_window_count(), 1);
  EXPECT_EQ(rig.backend.beeps(), 0);
}

}  // namespace
}  // namespace quilmar::lookup
