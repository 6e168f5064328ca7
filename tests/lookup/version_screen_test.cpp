// The version screen: the start-up page in the main window, the two-second wait, the one
// look at a key typed meanwhile (Alt-F10 and the second page, other keys dropped, later
// keys left alone), the 0 key, and the version text's limit.
#include "lookup/version_screen.h"

#include <gtest/gtest.h>

#include "program_rig.h"

namespace quilmar::lookup {
namespace {

using screen::KeyCode;
using screen::TextScreen;

// The main window as start-up leaves it before the version screen, on a headless screen.
// The version screen reads no message line and no dictionary.
struct VersionRig : testing::ScreenRig {
  VersionRig() { start_main_window(); }

  // The main window with its border, as seen on a screen.
  static std::string main_window(const TextScreen& screen) { return screen.dump_chars(3, 3, 17, 77); }
};

const char* const START_PAGE_PICTURE =
    "┌─────────────────────────────────────────────────────────────────────────┐\n"
    "│                                                                         │\n"
    "│                      Quilmar Parlotex by Davenrow                       │\n"
    "│                                                                         │\n"
    "│                  Five-language dictionary for writers                   │\n"
    "│              English · French · Spanish · German · Italian              │\n"
    "│                                                                         │\n"
    "│                              version 1.10                               │\n"
    "│                                                                         │\n"
    "│                                                                         │\n"
    "│              Copyright (c) Davenrow. All rights reserved.               │\n"
    "│            Look words up without leaving your word processor            │\n"
    "│                            Press F1 for help                            │\n"
    "│                                                                         │\n"
    "└─────────────────────────────────────────────────────────────────────────┘\n";

const char* const SECOND_PAGE_PICTURE =
    "┌─────────────────────────────────────────────────────────────────────────┐\n"
    "│                                                                         │\n"
    "│                                                                         │\n"
    "│                      Quilmar Parlotex by Davenrow                       │\n"
    "│                                                                         │\n"
    "│                                                                         │\n"
    "│         Dictionary engine, screens and swapper link by Davenrow         │\n"
    "│          Brought up from your word processor with one hot key           │\n"
    "│                                                                         │\n"
    "│                              version 1.10                               │\n"
    "│                                                                         │\n"
    "│                       Press any key to continue.                        │\n"
    "│                                                                         │\n"
    "│                                                                         │\n"
    "└─────────────────────────────────────────────────────────────────────────┘\n";

const char* const CLEARED_PICTURE =
    "┌─────────────────────────────────────────────────────────────────────────┐\n"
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
    "│                                                                         │\n"
    "└─────────────────────────────────────────────────────────────────────────┘\n";

TEST(VersionScreen, ShowsTheStartPageForTwoSecondsWithTheCursorHidden) {
  VersionRig rig;
  show_version_screen(rig.context, PROGRAM_VERSION);

  // What the screen showed during the wait (no key was read afterwards).
  const TextScreen& shown = rig.backend.last_presented();
  EXPECT_EQ(VersionRig::main_window(shown), START_PAGE_PICTURE);
  EXPECT_FALSE(shown.cursor_visible());
  EXPECT_EQ(shown.dump_attrs(5, 26, 5, 29), "1F 1F 1F 1F\n");
  EXPECT_EQ(rig.backend.waited_ms(), 2000);
  EXPECT_TRUE(rig.backend.snapshots().empty());

  // Afterwards the window is blank in its text attribute and the cursor is shown again.
  EXPECT_EQ(VersionRig::main_window(rig.kit.screen()), CLEARED_PICTURE);
  EXPECT_EQ(rig.kit.screen().dump_attrs(10, 30, 10, 33), "1F 1F 1F 1F\n");
  EXPECT_TRUE(rig.kit.screen().cursor_visible());
  EXPECT_EQ(rig.kit.open_window_count(), 1);
}

TEST(VersionScreen, AltF10TypedDuringTheWaitShowsTheSecondPageUntilAKey) {
  VersionRig rig;
  rig.backend.type_ahead("<Alt-F10>");
  rig.backend.type("x");
  show_version_screen(rig.context, PROGRAM_VERSION);

  ASSERT_EQ(rig.backend.snapshots().size(), 2u);
  // The first read takes Alt-F10 off the cleared window; the second waits on page two.
  EXPECT_EQ(VersionRig::main_window(rig.backend.snapshots()[0]), CLEARED_PICTURE);
  EXPECT_EQ(VersionRig::main_window(rig.backend.snapshots()[1]), SECOND_PAGE_PICTURE);
  EXPECT_EQ(rig.backend.snapshots()[1].dump_attrs(14, 26, 14, 27), "1F 1F\n");
  EXPECT_EQ(rig.backend.keys_left(), 0u);
  EXPECT_EQ(VersionRig::main_window(rig.kit.screen()), CLEARED_PICTURE);
  EXPECT_TRUE(rig.kit.screen().cursor_visible());
  EXPECT_EQ(rig.backend.waited_ms(), 2000);
}

TEST(VersionScreen, LooksOnceAtTheKeysTypedMeanwhile) {
  struct Case {
    const char* typed_ahead;  // pressed during the two seconds
    const char* typed_later;  // pressed when a read waits
    int reads;                // keys the version screen reads
    bool second_page;
    const char* left;         // the keys the input field gets afterwards
  };
  const Case cases[] = {
      {"", "abc", 0, false, "abc"},                 // nothing waiting: later keys are not read
      {"a", "", 1, false, ""},                      // another key is dropped
      {"ab<F1>", "c", 1, false, "b<F1>c"},          // only the first key is looked at
      {"<F1><Alt-F10>", "", 1, false, "<Alt-F10>"}, // Alt-F10 counts only as the first key
      {"<Alt-F10>", "<Esc>q", 2, true, "q"},        // the second page takes one key
      {"<Alt-F10>x", "q", 2, true, "q"},            // ... a typed-ahead one, too
      {"<0x0000>a", "b", 2, false, "b"},            // a 0 key costs one more read
      {"<0x0000><Alt-F10>", "b", 2, false, "b"},    // ... even when that one is Alt-F10
      {"<Alt-F10>", "<0x0000>xy", 3, true, "y"},    // the second page's 0 costs one more
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.typed_ahead) + " / " + c.typed_later);
    VersionRig rig;
    rig.backend.type_ahead(c.typed_ahead);
    rig.backend.type(c.typed_later);
    show_version_screen(rig.context, PROGRAM_VERSION);

    const auto& seen = rig.backend.snapshots();
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(c.reads));
    bool second_page_shown = false;
    for (const TextScreen& screen : seen) second_page_shown |= VersionRig::main_window(screen) == SECOND_PAGE_PICTURE;
    EXPECT_EQ(second_page_shown, c.second_page);

    const auto expected = screen::parse_keys(c.left);
    ASSERT_TRUE(expected);
    std::vector<KeyCode> left;
    while (rig.backend.keys_left() > 0) left.push_back(rig.kit.key_get());
    EXPECT_EQ(left, *expected);
    EXPECT_EQ(VersionRig::main_window(rig.kit.screen()), CLEARED_PICTURE);
    EXPECT_EQ(rig.backend.beeps(), 0);
  }
}

TEST(VersionScreen, VersionTextIsCutTo53Characters) {
  struct Case {
    std::size_t length;
    std::size_t shown;
  };
  for (const Case& c : {Case{53, 53}, Case{54, 53}, Case{200, 53}, Case{0, 0}}) {
    VersionRig rig;
    const std::string version(c.length, '9');
    show_version_screen(rig.context, version);
    // Window row 6 is screen row 10; the text starts after "version ".
    const std::string row = rig.backend.last_presented().row_text(10, 4, 73);
    const std::string expected_line = "version " + std::string(c.shown, '9');
    EXPECT_EQ(row.substr(row.find('v')), c.shown == 0 ? std::string("version") : expected_line) << c.length;
  }
}

}  // namespace
}  // namespace quilmar::lookup
