// The nearby-word pick list: a word in the dictionary passes at once; an absent word
// gets the list of the keys around it (window, title, column, width), the choice replaces
// the key, Esc leaves it upper-cased; the notices when nothing is near; long keys and
// titles; hot keys inside the list.
#include "lookup/nearby_pick.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "lookup/help_screen.h"
#include "program_rig.h"

namespace quilmar::lookup {
namespace {

using screen::TextScreen;
namespace keys = screen::keys;

// The texts of message lines 12 (list title), 14 and 15 (the notice when nothing is near).
struct NearbyTexts {
  std::string title = "Nearby words";
  std::string notice_first = "No word of the dictionary is near it.";
  std::string notice_second = "Press a key";
};

std::string message_file(const NearbyTexts& texts) {
  std::string text = "##### English\n";
  for (int n = 0; n < 18; ++n) {
    std::string line = "message " + std::to_string(n);
    if (n == 12) line = texts.title;
    if (n == 14) line = texts.notice_first;
    if (n == 15) line = texts.notice_second;
    text += line + "\n";
  }
  return text + "help line\n@@@@@\n";
}

// A word entry of language letter + word (the body is a meaning number).
std::string word(std::string_view key) { return std::string(key) + "\x13" + "1"; }

// Words of the first language (A) around "bird", with one upper-case initial, and some
// words of the second language (B) after them.
std::vector<std::string> garden_words() {
  return {word("Aapple"), word("Abanana"), word("Ablue"), word("Acherry"), word("Adate"),  word("Aelder"),
          word("Afig"),   word("Agrape"),  word("AParis"), word("Bchat"),  word("Bpomme"), word("BLondres")};
}

// The look-up program's main window, the message lines and a dictionary built from the
// given entries.
struct NearbyRig : testing::ScreenRig {
  explicit NearbyRig(std::vector<std::string> entries, const NearbyTexts& texts = {}) {
    load_messages(message_file(texts));
    if (open_dictionary(std::move(entries)) != dictionary::FOUND) throw std::runtime_error("dictionary does not open");
    start_main_window();
    kit.window_centre(0, context.colours.attr_normal, "Quilmar Parlotex by Davenrow");
  }
};

TEST(NearbyPick, AWordInTheDictionaryPassesWithoutAWindow) {
  for (const std::string typed : {"Acherry", "ACHERRY", "AParis", "Bchat"}) {
    NearbyRig rig(garden_words());
    const std::string before = rig.everything(rig.kit.screen());
    std::string key = typed;
    EXPECT_EQ(choose_nearby_word(rig.context, key), 1) << typed;
    EXPECT_EQ(key, typed);
    EXPECT_TRUE(rig.backend.snapshots().empty());
    EXPECT_EQ(rig.everything(rig.kit.screen()), before);
    EXPECT_EQ(rig.backend.beeps(), 0);
  }
}

TEST(NearbyPick, AnAbsentWordShowsTheKeysAroundItUnderTheTitle) {
  NearbyRig rig(garden_words());
  const std::string before = rig.everything(rig.kit.screen());
  rig.backend.type("<Esc>");
  std::string key = "Abird";
  EXPECT_EQ(choose_nearby_word(rig.context, key), 0);
  EXPECT_EQ(key, "ABIRD");  // left upper-cased by the second pass

  ASSERT_EQ(rig.backend.snapshots().size(), 1u);
  const TextScreen& seen = rig.backend.snapshots()[0];
  // Width 24 (the starting width beats every key): left column (82 - 24) / 2 + 15 = 44,
  // right column 44 + 24 + 2 = 70; from row 4 over the main window, as tall as its eight
  // items (no empty rows); the title at the right end of the top border; the keys of
  // both passes in one alphabetical list.
  EXPECT_EQ(seen.dump_chars(3, 42, 17, 73),
            "────────────────────────────────\n"
            " b┌────────────Nearby words─┐   \n"
            "  │ banana                  │   \n"
            "  │ blue                    │   \n"
            "  │ cherry                  │   \n"
            "  │ date                    │   \n"
            "  │ elder                   │   \n"
            "  │ fig                     │   \n"
            "  │ grape                   │   \n"
            "  │ Paris                   │   \n"
            "  └─────────────────────────┘   \n"
            "                                \n"
            "                                \n"
            "                                \n"
            "────────────────────────────────\n");
  // attr_normal for border, title and items, attr_bar on the first item, the shadow (08h)
  // two columns right from the second row on and on the row below, shifted two right.
  const std::string normal_row = "1F 1F 1F 1F 1F 1F 1F 1F 1F 1F 1F 1F 1F 1F 1F 1F 1F 1F 1F 1F 1F 1F 1F 1F 1F 1F 1F ";
  EXPECT_EQ(seen.dump_attrs(4, 43, 6, 72), normal_row + "1F 1F 1F\n" +
                                                "1F 1F 71 71 71 71 71 71 71 71 71 71 71 71 71 71 71 71 71 71 71 71 71 "
                                                "71 71 71 71 1F 08 08\n" +
                                                normal_row + "1F 08 08\n");
  EXPECT_EQ(seen.dump_attrs(14, 45, 14, 73),
            "1F 08 08 08 08 08 08 08 08 08 08 08 08 08 08 08 08 08 08 08 08 08 08 08 08 08 08 08 1F\n");
  // The list is gone afterwards and the main window is as it was.
  EXPECT_FALSE(rig.data.pick_list_open);
  EXPECT_EQ(rig.kit.open_window_count(), 1);
  EXPECT_EQ(rig.everything(rig.kit.screen()), before);
  EXPECT_EQ(rig.backend.beeps(), 0);
}

TEST(NearbyPick, TheChosenWordReplacesTheKeyAfterTheLanguageLetter) {
  struct Case {
    const char* typed;
    const char* keys;
    const char* chosen;
  };
  for (const Case& c : {Case{"Abird", "<Enter>", "Abanana"},  // the space-filled first key, blanks removed
                        Case{"Abird", "<Down><Down><Enter>", "Acherry"}, Case{"Abird", "<End><Enter>", "AParis"},
                        Case{"Abird", "p<Enter>", "AParis"}, Case{"ABIRD", "<Down><Enter>", "Ablue"},
                        Case{"Bcow", "<Enter>", "Bchat"}, Case{"Bcow", "<Down><Enter>", "BLondres"},
                        // Suggestions come first; the bar passes over the separator row.
                        Case{"Abluw", "<Enter>", "Ablue"}, Case{"Abluw", "<Down><Enter>", "Abanana"},
                        Case{"Abluw", "<Down><Up><Enter>", "Ablue"}, Case{"Abluw", "<End><Enter>", "AParis"},
                        Case{"Agrap", "<Enter>", "Agrape"}, Case{"Bchta", "<Enter>", "Bchat"}}) {
    SCOPED_TRACE(std::string(c.typed) + " " + c.keys);
    NearbyRig rig(garden_words());
    rig.backend.type(c.keys);
    std::string key = c.typed;
    EXPECT_EQ(choose_nearby_word(rig.context, key), 1);
    EXPECT_EQ(key, c.chosen);
    EXPECT_EQ(rig.backend.keys_left(), 0u);
    EXPECT_FALSE(rig.data.pick_list_open);
    EXPECT_EQ(rig.kit.open_window_count(), 1);
  }
}

// Which notice a look-up without nearby words ends with.
enum class Notice { LINES_14_AND_15, ENGLISH };

TEST(NearbyPick, NothingNearGivesANoticeAndZero) {
  const std::vector<std::string> lower_a_and_b{word("Aapple"), word("Abanana"), word("Bchat"), word("Bpomme")};
  const std::vector<std::string> only_b{word("Bchat"), word("Bpomme"), word("BLondres")};
  const std::vector<std::string> upper_only{word("AParis"), word("BLondres")};
  struct Case {
    const char* what;
    std::vector<std::string> entries;
    Notice notice;
    const char* key_after;
  };
  const Case cases[] = {
      // Nothing of language A sorts before or after the word: both passes collect only
      // keys of B, which are dropped.
      {"both passes find only B", only_b, Notice::LINES_14_AND_15, "AZZZ"},
      // The upper-case pass collects nothing at all: the English notice, although the
      // lower-case pass collected a key of A (banana, from the record before the word).
      {"upper pass finds nothing", lower_a_and_b, Notice::ENGLISH, "AZZZ"},
      // The lower-case pass collects nothing: the notice at once, the key only lower-cased.
      {"lower pass finds nothing", upper_only, Notice::LINES_14_AND_15, "azzz"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NearbyRig rig(c.entries);
    const std::string before = rig.everything(rig.kit.screen());
    rig.backend.type("<0x0000>x");  // a 0 key costs one more key
    std::string key = "Azzz";
    EXPECT_EQ(choose_nearby_word(rig.context, key), 0);
    EXPECT_EQ(key, c.key_after);

    EXPECT_EQ(rig.backend.beeps(), 1);
    EXPECT_EQ(rig.backend.keys_left(), 0u);
    ASSERT_EQ(rig.backend.snapshots().size(), 2u);
    const TextScreen& seen = rig.backend.snapshots()[0];
    // The notice window covers the main window (rows 3 to 17, columns 3 to 77); its
    // lines are on window rows 4 and 7 in attr_bar.
    EXPECT_EQ(seen.dump_chars(3, 3, 4, 77),
              "┌─────────────────────────────────────────────────────────────────────────┐\n"
              "│                                                                         │\n");
    if (c.notice == Notice::LINES_14_AND_15) {
      EXPECT_EQ(seen.row_text(8, 4, 73), std::string(18, ' ') + "No word of the dictionary is near it.");
      EXPECT_EQ(seen.row_text(11, 4, 73), std::string(31, ' ') + "Press a key");
    } else {
      EXPECT_EQ(seen.row_text(8, 4, 73), std::string(22, ' ') + "No nearby words found");
      EXPECT_EQ(seen.row_text(11, 4, 73), std::string(24, ' ') + "Press any Key to Continue");
    }
    // The English line is padded to 28 characters, all in attr_bar.
    const int first_column = c.notice == Notice::ENGLISH ? 26 : 22;
    EXPECT_EQ(seen.cell(8, first_column).attr, 0x71);
    EXPECT_EQ(seen.cell(8, first_column - 1).attr, 0x1F);
    EXPECT_EQ(rig.everything(rig.kit.screen()), before);
  }
}

TEST(NearbyPick, ALongNoticeLineWidensTheWindowButNotPastTheScreen) {
  struct Case {
    std::size_t first_length;
    std::size_t second_length;
    int left;
    int right;
  };
  // Half the excess of the longer line plus 3 over 74 on each side, kept on the screen;
  // a line wider than the widest inside (78) is not drawn.
  for (const Case& c : {Case{40, 11, 3, 77}, Case{72, 11, 3, 77}, Case{73, 11, 2, 78}, Case{11, 73, 2, 78},
                        Case{76, 11, 1, 79}, Case{77, 11, 0, 79}, Case{78, 78, 0, 79}, Case{79, 11, 0, 79}}) {
    SCOPED_TRACE(std::to_string(c.first_length) + "/" + std::to_string(c.second_length));
    NearbyTexts texts;
    texts.notice_first = std::string(c.first_length, 'n');
    texts.notice_second = std::string(c.second_length, 'p');
    NearbyRig rig({word("AParis")}, texts);
    rig.backend.type("x");
    std::string key = "Azzz";
    EXPECT_EQ(choose_nearby_word(rig.context, key), 0);

    const TextScreen& seen = rig.backend.snapshots().at(0);
    EXPECT_EQ(seen.dump_chars(3, c.left, 3, c.left), "┌\n");
    EXPECT_EQ(seen.dump_chars(3, c.right, 3, c.right), "┐\n");
    EXPECT_EQ(seen.dump_chars(17, c.right, 17, c.right), "┘\n");
    const int inside = c.right - c.left - 1;
    const std::string first_row = seen.row_text(8, c.left + 1, inside);
    if (c.first_length <= static_cast<std::size_t>(inside)) {
      EXPECT_EQ(first_row, std::string(static_cast<std::size_t>(inside / 2 - static_cast<int>(c.first_length) / 2), ' ') +
                               texts.notice_first);
    } else {
      EXPECT_EQ(first_row, "");
    }
    EXPECT_NE(seen.row_text(11, c.left + 1, inside).find(texts.notice_second), std::string::npos);
    EXPECT_EQ(rig.kit.open_window_count(), 1);
  }
}

TEST(NearbyPick, LongKeysAreCutToTheInputField) {
  const std::string spaced = "m" + std::string(39, 'a') + " " + std::string(9, 'b');  // 50, a blank at 40
  const std::string unspaced = "m" + std::string(49, 'c');                            // 50, no blank
  struct Case {
    const char* keys;
    std::string chosen;
  };
  for (const Case& c : {Case{"<Enter>", "A" + spaced.substr(0, 40)}, Case{"<Down><Enter>", "A" + unspaced.substr(0, 47)}}) {
    NearbyRig rig({word("A" + spaced), word("A" + unspaced), word("Amouse"), word("AParis")});
    rig.backend.type(c.keys);
    std::string key = "Amb";
    EXPECT_EQ(choose_nearby_word(rig.context, key), 1);
    EXPECT_EQ(key, c.chosen);

    // Width 51 (the longest key): (82 - 51) / 2 + 15 = 30 would end past the screen, so
    // the list is pulled left to 77 - 51 = 26 and ends at column 79.
    const TextScreen& seen = rig.backend.snapshots().at(0);
    EXPECT_EQ(seen.dump_chars(4, 26, 4, 26), "┌\n");
    EXPECT_EQ(seen.dump_chars(4, 79, 4, 79), "┐\n");
    EXPECT_EQ(seen.row_text(5, 27, 52), " " + spaced);
  }
}

TEST(NearbyPick, AKeyWiderThanTheScreenIsShownCutAndCanBeChosen) {
  const std::string huge = "m" + std::string(89, 'e');  // a key of 91 with its letter
  NearbyRig rig({word("A" + huge), word("Amouse"), word("AParis")});
  rig.backend.type("<Enter>");
  std::string key = "Amb";
  EXPECT_EQ(choose_nearby_word(rig.context, key), 1);
  EXPECT_EQ(key, "A" + huge.substr(0, 47));

  // The list spans the whole screen width, the key cut to the inside less one blank.
  const TextScreen& seen = rig.backend.snapshots().at(0);
  EXPECT_EQ(seen.dump_chars(4, 0, 4, 0), "┌\n");
  EXPECT_EQ(seen.dump_chars(4, 79, 4, 79), "┐\n");
  EXPECT_EQ(seen.row_text(5, 1, 78), " " + huge.substr(0, 76));
}

TEST(NearbyPick, ATitleWiderThanTheKeysSetsTheWidth) {
  struct Case {
    std::size_t title_length;
    int left;
    int right;
    int bottom;
  };
  // left = (82 - width) / 2 + 15, pulled in to end at column 79 when it would go past it.
  // The eight items, the longest 18 wide (the first key filled to 19 with its letter),
  // take (right - left - 1) div 20 columns: one, two (four rows), or three (three rows).
  for (const Case& c : {Case{12, 44, 70, 13}, Case{24, 44, 70, 13}, Case{25, 43, 70, 13}, Case{30, 41, 73, 13},
                        Case{43, 34, 79, 9}, Case{44, 33, 79, 9}, Case{45, 32, 79, 9}, Case{60, 17, 79, 8},
                        Case{75, 2, 79, 8}, Case{79, 0, 79, 8}}) {
    SCOPED_TRACE(c.title_length);
    NearbyTexts texts;
    texts.title.clear();
    for (std::size_t i = 0; i < c.title_length; ++i) texts.title += static_cast<char>('a' + i % 26);
    NearbyRig rig(garden_words(), texts);
    rig.backend.type("<Esc>");
    std::string key = "Abird";
    EXPECT_EQ(choose_nearby_word(rig.context, key), 0);

    const TextScreen& seen = rig.backend.snapshots().at(0);
    EXPECT_EQ(seen.dump_chars(4, c.left, 4, c.left), "┌\n");
    EXPECT_EQ(seen.dump_chars(4, c.right, 4, c.right), "┐\n");
    EXPECT_EQ(seen.dump_chars(c.bottom, c.right, c.bottom, c.right), "┘\n");
    // The title ends one cell before the right corner, cut when wider than the inside.
    const int inside = c.right - c.left - 1;
    const std::size_t shown = std::min<std::size_t>(c.title_length, static_cast<std::size_t>(inside));
    EXPECT_EQ(seen.row_text(4, c.right - static_cast<int>(shown) - (shown < static_cast<std::size_t>(inside) ? 1 : 0),
                            static_cast<int>(shown)),
              texts.title.substr(0, shown));
    EXPECT_NE(seen.row_text(5, c.left + 1, inside).find("banana"), std::string::npos);
  }
}

TEST(NearbyPick, TheQuitCommandClosesTheList) {
  NearbyRig rig(garden_words());
  std::vector<int> open_when_quitting;
  rig.kit.key_handler_set(
      keys::F6,
      [&rig, &open_when_quitting] {
        open_when_quitting.push_back(rig.data.pick_list_open);
        rig.data.state.running = false;
        if (rig.data.pick_list_open) rig.kit.key_stuff(keys::ESC);
      },
      keys::ESC);
  rig.backend.type("<Down><F6>");
  std::string key = "Abird";
  EXPECT_EQ(choose_nearby_word(rig.context, key), 0);

  EXPECT_EQ(open_when_quitting, std::vector<int>{1});
  EXPECT_FALSE(rig.data.pick_list_open);
  EXPECT_EQ(rig.kit.open_window_count(), 1);
  // The pushed Esc is left for the reader the look-up returns to.
  ASSERT_TRUE(rig.kit.key_waiting());
  EXPECT_EQ(rig.kit.key_get(), keys::ESC);
}

TEST(NearbyPick, HelpOverTheListGivesItBack) {
  NearbyRig rig(garden_words());
  rig.kit.key_handler_set(keys::F1, [&rig] { show_help_screen(rig.context); });
  rig.backend.type("<Down><F1><Esc><Down><Enter>");
  std::string key = "Abird";
  EXPECT_EQ(choose_nearby_word(rig.context, key), 1);
  EXPECT_EQ(key, "Acherry");

  const auto& seen = rig.backend.snapshots();
  ASSERT_EQ(seen.size(), 5u);
  EXPECT_NE(seen[2].row_text(3, 4, 73).find("help line"), std::string::npos);
  EXPECT_EQ(rig.everything(seen[3]), rig.everything(seen[1]));
  EXPECT_EQ(rig.backend.beeps(), 0);
}

TEST(NearbySuggestions, ComeFirstAndASeparatorRowSetsThemApart) {
  NearbyRig rig(garden_words());
  rig.backend.type("<Esc>");
  std::string key = "Abluw";
  EXPECT_EQ(choose_nearby_word(rig.context, key), 0);
  ASSERT_EQ(rig.backend.snapshots().size(), 1u);
  const TextScreen& seen = rig.backend.snapshots()[0];
  // blue is one edit away; below the separator the design's list of the keys around it.
  EXPECT_EQ(seen.dump_chars(4, 44, 15, 70),
            "┌────────────Nearby words─┐\n"
            "│ blue                    │\n"
            "│─────────────────────────│\n"
            "│ banana                  │\n"
            "│ blue                    │\n"
            "│ cherry                  │\n"
            "│ date                    │\n"
            "│ elder                   │\n"
            "│ fig                     │\n"
            "│ grape                   │\n"
            "│ Paris                   │\n"
            "└─────────────────────────┘\n");
  // The bar on the first suggestion; the separator in the list's text attribute.
  EXPECT_EQ(seen.cell(5, 46).attr, 0x71);
  EXPECT_EQ(seen.cell(6, 46).attr, 0x1F);
}

TEST(NearbySuggestions, AreOfferedWhereTheDesignWouldFindNothingNear) {
  // The upper-case pass finds nothing, which alone would end in the English notice: the
  // suggestion is offered instead, without the lower-case list, without a separator.
  NearbyRig rig({word("Aapple"), word("Abanana"), word("Bchat"), word("Bpomme")});
  rig.backend.type("<Enter>");
  std::string key = "Azpple";
  EXPECT_EQ(choose_nearby_word(rig.context, key), 1);
  EXPECT_EQ(key, "Aapple");
  EXPECT_EQ(rig.backend.beeps(), 0);
  EXPECT_EQ(rig.backend.snapshots().at(0).dump_chars(4, 44, 6, 70),
            "┌────────────Nearby words─┐\n"
            "│ apple                   │\n"
            "└─────────────────────────┘\n");
}

TEST(NearbyPick, AWordWhoseInitialHasNoCaseListsEachKeyOnceWithoutEmptyRows) {
  // "(" has no case, so both passes collect the same keys around "(cherry".
  NearbyRig rig({word("Aapple"), word("Abanana"), word("ACherry"), word("Adate"), word("BLondres")});
  rig.backend.type("<Esc>");
  std::string key = "A(zzz";
  EXPECT_EQ(choose_nearby_word(rig.context, key), 0);
  EXPECT_EQ(rig.backend.snapshots().at(0).dump_chars(4, 44, 10, 70),
            "┌────────────Nearby words─┐\n"
            "│ apple                   │\n"
            "│ banana                  │\n"
            "│ Cherry                  │\n"
            "│ date                    │\n"
            "└─────────────────────────┘\n"
            "                           \n");
}

}  // namespace
}  // namespace quilmar::lookup
