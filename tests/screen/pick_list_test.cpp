// Pick lists: layout in columns, the bar, scrolling, letter jumps, Enter and Esc, refused
// windows and the on-open hook.
#include <gtest/gtest.h>

#include "kit_rig.h"

namespace quilmar::screen::testing {
namespace {

// The blanks are part of the items: they count towards the width, and the letter search has to
// look past the leading one.
const std::vector<std::string> WORD_PROCESSORS{" Microsoft Works ", " LotusWorks ", " Brief ", " Word Perfect ",
                                               " Microsoft Word "};

std::vector<std::string> numbered(int n) {
  std::vector<std::string> items;
  for (int i = 0; i < n; ++i) items.push_back("item" + std::to_string(i));
  return items;
}

TEST(PickList, FillsColumnsRowByRowWithTheBarOnTheFirstItem) {
  KitRig rig;
  rig.backend.type("<Esc>");
  // The last argument is the item the bar starts on, here "bravo". Esc gives -1, which no item
  // index can be.
  const int result = rig.kit.pick_list({2, 10, 6, 40}, {BorderKind::SINGLE, 0x1F, 0x17, 0x71}, {"alpha", "bravo", "charl", "delta", "echo", "foxtr"}, 1);
  EXPECT_EQ(result, -1);
  // (31 - 2) div (5 + 2) = 4 columns of 7 cells, one blank before each item.
  const TextScreen& seen = rig.backend.snapshots().at(0);
  EXPECT_EQ(seen.dump_chars(2, 10, 6, 40),
            "┌─────────────────────────────┐\n"
            "│ alpha  bravo  charl  delta  │\n"
            "│ echo   foxtr                │\n"
            "│                             │\n"
            "└─────────────────────────────┘\n");
  // The bar covers the whole 7-cell column, screen columns 18 to 24, including the blanks around
  // the word.
  EXPECT_EQ(seen.dump_attrs(3, 11, 3, 25), "17 17 17 17 17 17 17 71 71 71 71 71 71 71 17\n");
  EXPECT_EQ(rig.kit.open_window_count(), 0);
}

TEST(PickList, RightMinusOneFitsTheLongestItemAndOneColumn) {
  KitRig rig;
  rig.backend.type("<Enter>");
  // The longest item has 17 characters, so the right border falls on 31 + 17 + 1 = 49. Item 3 is
  // on row 8 + 1 + 3 = 12.
  EXPECT_EQ(rig.kit.pick_list({8, 31, 16, -1}, {BorderKind::DOUBLE, 0x1E, 0x17, 0x0E}, WORD_PROCESSORS, 3), 3);
  const TextScreen& seen = rig.backend.snapshots().at(0);
  EXPECT_EQ(seen.dump_chars(8, 31, 11, 49),
            "╔═════════════════╗\n"
            "║ Microsoft Works ║\n"
            "║ LotusWorks      ║\n"
            "║ Brief           ║\n");
  EXPECT_EQ(seen.cell(12, 32).attr, 0x0E);
  // The item itself is only 14 characters long; the bar still runs to the last inside column, 48.
  EXPECT_EQ(seen.cell(12, 48).attr, 0x0E);
  EXPECT_EQ(seen.cell(11, 32).attr, 0x17);
}

TEST(PickList, ArrowsHomeEndAndPagesMoveTheBar) {
  struct Case {
    const char* keys;
    int result;
  };
  // The window has 13 inside rows, which is the page step: PgDn goes from 0 to 13, and PgUp from
  // 25 to 12. Moves past either end stop there and do not wrap: three pages down end on 25.
  for (const Case& c : {Case{"<Down><Down><Enter>", 2}, Case{"<Down><Up><Up><Enter>", 0}, Case{"<End><Enter>", 25},
                        Case{"<End><Down><Enter>", 25}, Case{"<End><Home><Enter>", 0}, Case{"<PgDn><Enter>", 13},
                        Case{"<PgDn><PgDn><PgDn><Enter>", 25}, Case{"<End><PgUp><Enter>", 12},
                        Case{"<Right><Right><Left><Enter>", 1}, Case{"<Esc>", -1}}) {
    KitRig rig;
    rig.backend.type(c.keys);
    EXPECT_EQ(rig.kit.pick_list({3, 18, 17, -1}, {BorderKind::SINGLE, 0x1F, 0x1F, 0x71}, numbered(26), 0), c.result)
        << c.keys;
  }
}

TEST(PickList, MovesByRowsAndColumnsInSeveralColumns) {
  // Items of 5 in a 26-wide window: 24 div 7 = 3 columns; 8 items in 3 rows.
  struct Case {
    const char* keys;
    int result;
  };
  // The rows hold items 0 1 2, 3 4 5 and 6 7. From item 1, Down adds 3 and Right adds 1, crossing
  // into the next row. A Down from 7 would need item 10 and an Up from 1 has no row above, so both
  // leave the bar where it is.
  for (const Case& c : {Case{"<Down><Enter>", 4}, Case{"<Down><Down><Enter>", 7}, Case{"<Right><Right><Right><Enter>", 4},
                        Case{"<Down><Down><Down><Enter>", 7}, Case{"<Up><Enter>", 1}}) {
    KitRig rig;
    rig.backend.type(c.keys);
    EXPECT_EQ(rig.kit.pick_list({2, 2, 8, 27}, {BorderKind::SINGLE, 0x1F, 0x1F, 0x71}, numbered(8), 1), c.result) << c.keys;
  }
}

TEST(PickList, ScrollsToKeepTheBarInView) {
  KitRig rig;
  rig.backend.type("<End><Home><Esc>");
  rig.kit.pick_list({3, 18, 17, -1}, {BorderKind::SINGLE, 0x1F, 0x1F, 0x71}, numbered(26), 0);
  const auto& shots = rig.backend.snapshots();
  // One picture per key, each taken before that key acts: the opening view, the view after End and
  // the view after Home.
  ASSERT_EQ(shots.size(), 3u);
  EXPECT_EQ(shots[0].row_text(4, 19, 6), "item0");
  EXPECT_EQ(shots[0].row_text(16, 19, 6), "item12");
  // The view moves only as far as needed. Item 25 comes to rest on the bottom row, 16, which puts
  // item 25 - 12 = 13 at the top.
  EXPECT_EQ(shots[1].row_text(4, 19, 6), "item13");
  EXPECT_EQ(shots[1].row_text(16, 19, 6), "item25");
  EXPECT_EQ(shots[1].cell(16, 19).attr, 0x71);
  EXPECT_EQ(shots[2].row_text(4, 19, 6), "item0");
}

TEST(PickList, FirstItemFarDownStartsScrolled) {
  KitRig rig;
  rig.backend.type("<Enter>");
  EXPECT_EQ(rig.kit.pick_list({3, 18, 17, -1}, {BorderKind::SINGLE, 0x1F, 0x1F, 0x71}, numbered(26), 20), 20);
  // The same rule applies on opening: item 20 sits on the bottom row, with items 8 to 19 above it.
  EXPECT_EQ(rig.backend.snapshots()[0].row_text(16, 19, 6), "item20");
}

TEST(PickList, TypedCharacterJumpsToTheNextItemSoBeginningWrappingRound) {
  KitRig rig;
  // The search begins after the bar's item and ignores case. That is why the second letter moves
  // on to the next match instead of staying on apple.
  rig.backend.type("aA<Enter>");
  EXPECT_EQ(rig.kit.pick_list({2, 2, 10, -1}, {BorderKind::SINGLE, 0x1F, 0x1F, 0x71}, {"apple", "banana", "avocado", "cherry"}, 2),
            2);  // a: apple (wrapped from avocado), A: avocado
  KitRig padded;
  // The match is against the first character after the leading blank: from item 0, w finds " Word
  // Perfect ", not " Microsoft Word ".
  padded.backend.type("w<Enter>");
  EXPECT_EQ(padded.kit.pick_list({8, 31, 16, -1}, {BorderKind::DOUBLE, 0x1E, 0x17, 0x0E}, WORD_PROCESSORS, 0), 3);
}

TEST(PickList, LetterWithoutMatchBeepsAndStays) {
  KitRig rig;
  // F9 has no handler here, so it reaches the list as a key without a use. It beeps like the
  // unmatched letter, and Enter still returns the starting item.
  rig.backend.type("z<F9><Enter>");
  EXPECT_EQ(rig.kit.pick_list({2, 2, 10, -1}, {BorderKind::SINGLE, 0x1F, 0x1F, 0x71}, {"apple", "banana"}, 1), 1);
  EXPECT_EQ(rig.backend.beeps(), 2);  // the letter and the unused F9
}

TEST(PickList, AccentedLettersMatchThroughTheCaseMapsWithCp437Input) {
  // The plain "ete" is there to show that É matches é and is not reduced to an unaccented e.
  const std::vector<std::string> items{"abc", "\x82t\x82", "ete"};  // "été"
  KitRig quilmar(TextInput::CP437);
  quilmar.backend.press(KeyCode{0x0090});  // É
  quilmar.backend.type("<Enter>");
  EXPECT_EQ(quilmar.kit.pick_list({2, 2, 10, -1}, {BorderKind::SINGLE, 0x1F, 0x1F, 0x71}, items, 0), 1);

  // With ASCII input the same key matches nothing, so the bar stays on item 0.
  KitRig standard;
  standard.backend.press(KeyCode{0x0090});
  standard.backend.type("<Enter>");
  EXPECT_EQ(standard.kit.pick_list({2, 2, 10, -1}, {BorderKind::SINGLE, 0x1F, 0x1F, 0x71}, items, 0), 0);
  EXPECT_EQ(standard.backend.beeps(), 1);
}

TEST(PickList, RefusesWithoutReadingKeys) {
  struct Case {
    int top, left, bottom, right;
    std::vector<std::string> items;
  };
  // In the first case columns 10 to 15 leave 4 inside cells for 8 characters. In the second the
  // right border would be 70 + 15 + 1 = 86, past column 79. Only -1 asks for a fitted width;
  // another negative right is refused.
  const std::vector<Case> cases{
      {2, 10, 8, 15, {"abcd", "too long"}},      // wider than the inside
      {2, 70, 8, -1, {"fifteen letters"}},      // right -1 runs off the screen
      {20, 10, 26, 30, {"a"}},                  // below the screen
      {2, 10, 3, 30, {"a"}},                    // no inside row
      {2, 10, 8, 30, {}},                       // nothing to choose
      {2, 2147483000, 8, -1, {"a"}},            // far off, with right -1
      {2, 10, 8, -5, {"a"}},
  };
  for (const Case& c : cases) {
    KitRig rig;
    rig.backend.type("<Enter>");
    bool opened = false;
    EXPECT_EQ(rig.kit.pick_list({c.top, c.left, c.bottom, c.right}, {BorderKind::SINGLE, 0x1F, 0x1F, 0x71}, c.items, 0,
                                [&] { opened = true; }),
              -1);
    // Esc also gives -1, so the unread Enter is what proves that the list was refused before any
    // key was read.
    EXPECT_EQ(rig.backend.keys_left(), 1u);
    EXPECT_FALSE(opened);
    EXPECT_EQ(rig.kit.screen().row_text(c.top < 25 ? std::max(c.top, 0) : 0), "");
  }
}

TEST(PickList, OnOpenRunsInTheNewWindowBeforeTheFirstRead) {
  KitRig rig;
  rig.background(25, 80, 'x', 0x17);
  rig.backend.type("<Esc>");
  // The hook runs with the list's window already current, so the shadow and title calls need no
  // handle and apply to it.
  rig.kit.pick_list({5, 35, 11, -1}, {BorderKind::SINGLE, 0x1F, 0x1F, 0x71}, {"English", "Deutsch"}, 0, [&] {
    rig.kit.window_shadow(0x08);
    rig.kit.window_title("Lang", TitlePlace::LEFT, 0x1F);
  });
  const TextScreen& seen = rig.backend.snapshots().at(0);
  // The window runs from column 35 to 35 + 7 + 1 = 43, and the title starts two columns in, at 37.
  EXPECT_EQ(seen.dump_chars(5, 35, 5, 43), "┌─Lang──┐\n");
  EXPECT_EQ(seen.cell(6, 44).attr, 0x08);
  EXPECT_EQ(seen.cell(12, 37).attr, 0x08);
  // Closing takes the shadow away with the window.
  EXPECT_EQ(rig.kit.screen().cell(12, 37), (Cell{'x', 0x17}));
  EXPECT_EQ(rig.kit.screen().cell(6, 44), (Cell{'x', 0x17}));
}

TEST(PickList, HidesTheCursorWhileOpenAndPutsItBack) {
  KitRig rig;
  rig.kit.cursor_move(CursorPosition{7, 22});
  rig.backend.type("<Enter>");
  rig.kit.pick_list({5, 35, 11, -1}, {BorderKind::SINGLE, 0x1F, 0x1F, 0x71}, {"a"}, 0);
  // The list is gone when pick_list returns, so its hidden cursor can be seen only in the snapshot
  // taken during the read.
  EXPECT_FALSE(rig.backend.snapshots().at(0).cursor_visible());
  EXPECT_TRUE(rig.kit.cursor_visible());
  EXPECT_EQ(rig.kit.cursor_read(), (CursorPosition{7, 22}));
}

TEST(PickList, HotKeysRunInsideAndPassThroughEscClosesIt) {
  KitRig rig;
  bool quit = false;
  // One F6 yields two ESC keys: the pass-through closes the list, and the stuffed one stays queued
  // to close whatever reads next.
  rig.kit.key_handler_set(keys::F6, [&] {
    quit = true;
    rig.kit.key_stuff(keys::ESC);
  }, keys::ESC);
  rig.backend.type("<Down><F6>");
  EXPECT_EQ(rig.kit.pick_list({3, 18, 17, -1}, {BorderKind::SINGLE, 0x1F, 0x1F, 0x71}, numbered(26), 0), -1);
  EXPECT_TRUE(quit);
  EXPECT_EQ(rig.kit.key_get(), keys::ESC);  // left for the reader behind the list
}

TEST(PickList, EndsWhenAHandlerClosesItsWindow) {
  KitRig rig;
  ASSERT_TRUE(rig.kit.window_open({3, 3, 17, 77}, BorderKind::SINGLE, 0x1F, 0x1F));
  // There is no pass-through key, so the read goes on to the Enter. The list must notice that its
  // window has gone and return -1, not item 0.
  rig.kit.key_handler_set(keys::F9, [&] { rig.kit.window_close_all(); });
  rig.backend.type("<F9><Enter>");
  EXPECT_EQ(rig.kit.pick_list({5, 35, 11, -1}, {BorderKind::SINGLE, 0x1F, 0x1F, 0x71}, {"a", "b"}, 0), -1);
  EXPECT_EQ(rig.kit.open_window_count(), 0);  // and nothing of the list's was closed twice
}

}  // namespace
}  // namespace quilmar::screen::testing
