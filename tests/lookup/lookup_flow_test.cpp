// The main loop on the whole program: typing a word, one result and several, the result
// key loop and its keys, words that clean to nothing, plural and y/ies words.
#include <gtest/gtest.h>

#include "program_rig.h"

namespace quilmar::lookup {
namespace {

using testing::config_bytes;

using FlowRig = testing::ConfiguredRig;

TEST(LookupFlow, OneResultShowsAndTheFieldReopensWithTheWord) {
  FlowRig rig;
  ASSERT_EQ(rig.run("house<Enter><F6>"), 0);
  // Key reads 0-4 are the letters, 5 Enter, 6 F6 in the reopened field.
  EXPECT_EQ(rig.row(6, 1), "");  // no line 11 for a single result
  EXPECT_EQ(rig.row(6, 5), "    English       house");
  EXPECT_EQ(rig.row(6, 6), "  \xAF French        maison  note-17");
  EXPECT_EQ(rig.row(6, 8), "    German        Haus");
  EXPECT_EQ(rig.field(6), "house");
  EXPECT_EQ(rig.seen(6).cursor(), (screen::CursorPosition{7, 27}));
  EXPECT_EQ(rig.seen(6).cell(10, 22).attr, 0x1E);  // the target's result
  EXPECT_TRUE(rig.program->data().state.result_shown);
  EXPECT_EQ(rig.backend.beeps(), 0);
}

TEST(LookupFlow, SeveralResultsStepWithEnterUnderLineEleven) {
  FlowRig rig;
  ASSERT_EQ(rig.run("cat<Enter><Enter><F6>"), 0);
  // Read 4: the result key loop after the first result.
  EXPECT_EQ(rig.row(4, 1), std::string(30, ' ') + "MORE RESULTS");
  EXPECT_EQ(rig.seen(4).cell(5, 4 + 30).attr, 0x1E);
  EXPECT_EQ(rig.row(4, 8), "    German        Katze");
  EXPECT_FALSE(rig.seen(4).cursor_visible());
  // Read 5: the second (last) result, the field open again, row 1 cleared.
  EXPECT_EQ(rig.row(5, 1), "");
  EXPECT_EQ(rig.row(5, 8), "    German        Kater");
  EXPECT_EQ(rig.row(5, 6), "  \xAF French        chat  note-17");
  EXPECT_EQ(rig.field(5), "cat");
}

// Without colours (NO_COLOR) the input field is still set off from the window's bright
// text: underlined while typed in, reversed while results are shown.
TEST(LookupFlow, TheFieldIsMarkedOnAMonochromeScreen) {
  FlowRig rig;
  rig.backend.set_monochrome(true);
  ASSERT_EQ(rig.run("cat<Enter><Esc><F6>"), 0);
  const auto field_attrs = [&](int n) { return rig.seen(n).dump_attrs(7, 21, 7, 25); };
  // Read 1: the field holds "c"; read 4: the result key loop; read 5: the field again.
  EXPECT_EQ(field_attrs(1), "0F 09 09 09 09\n");
  EXPECT_EQ(field_attrs(4), "0F 70 70 70 70\n");
  EXPECT_EQ(field_attrs(5), "0F 09 09 09 09\n");
  EXPECT_EQ(rig.seen(4).dump_attrs(7, 22 + 46, 7, 22 + 47), "70 0F\n");  // all 47 places
}

TEST(LookupFlow, KeysOfTheResultLoop) {
  struct Case {
    const char* keys;
    const char* field;   // the field's text at the last key read
    const char* german;  // the German result then
  };
  const Case cases[] = {
      // Esc: back to the field with the word, the result kept.
      {"cat<Enter><Esc><F6>", "cat", "Katze"},
      // A character: a new word starting with it, the next letters added behind it.
      {"cat<Enter>house<Enter><F6>", "house", "Haus"},
      {"cat<Enter>h<F6>", "h", "Katze"},
      // A key without a character: the field reopens empty.
      {"cat<Enter><Left><F6>", "", "Katze"},
      {"cat<Enter><Del><F6>", "", "Katze"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    FlowRig rig;
    ASSERT_EQ(rig.run(c.keys), 0);
    EXPECT_EQ(rig.field(-1), c.field);
    EXPECT_EQ(rig.row(-1, 8), std::string("    German        ") + c.german);
    EXPECT_EQ(rig.row(-1, 1), "");
  }
}

TEST(LookupFlow, TypedCharacterKeepsTheCursorBehindIt) {
  FlowRig rig;
  ASSERT_EQ(rig.run("cat<Enter>x<F6>"), 0);
  EXPECT_EQ(rig.field(-1), "x");
  EXPECT_EQ(rig.seen(-1).cursor(), (screen::CursorPosition{7, 23}));
}

TEST(LookupFlow, WordsThatCleanToNothingBeepAndKeepTheField) {
  FlowRig rig;
  ASSERT_EQ(rig.run(" 12,.<Enter><F6>"), 0);
  EXPECT_EQ(rig.backend.beeps(), 1);
  EXPECT_EQ(rig.field(-1), " 12,.");
  EXPECT_EQ(rig.row(-1, 5), "    English");
}

TEST(LookupFlow, CleanedWordIsLookedUp) {
  FlowRig rig;
  ASSERT_EQ(rig.run("  12,house<Enter><F6>"), 0);
  EXPECT_EQ(rig.field(-1), "house");
  EXPECT_EQ(rig.row(-1, 6), "  \xAF French        maison  note-17");
}

TEST(LookupFlow, PluralAndYIesWordsFindTheirEntries) {
  struct Case {
    const char* keys;
    const char* french;
  };
  for (const Case& c : {Case{"cats<Enter><Enter><F6>", "chat  note-17"}, Case{"cities<Enter><F6>", "ville"},
                        Case{"houses<Enter><F6>", "maison  note-17"}}) {
    SCOPED_TRACE(c.keys);
    FlowRig rig;
    ASSERT_EQ(rig.run(c.keys), 0);
    EXPECT_EQ(rig.row(-1, 6), std::string("  \xAF French        ") + c.french);
  }
}

TEST(LookupFlow, AnEntryWithTwoFieldsLeavesTheOtherRowsEmpty) {
  FlowRig rig;
  ASSERT_EQ(rig.run("house<Enter>short<Enter><F6>"), 0);
  EXPECT_EQ(rig.row(-1, 5), "    English       short");
  EXPECT_EQ(rig.row(-1, 6), "  \xAF French        court");
  EXPECT_EQ(rig.row(-1, 7), "    Spanish");
  EXPECT_EQ(rig.row(-1, 9), "    Italian");
}

TEST(LookupFlow, SourceLanguageSelectsTheKeyLetter) {
  FlowRig rig;
  rig.dir.write("QUILMAR.CFG", config_bytes({5, 2, 1, 1, 1, 0}));
  ASSERT_EQ(rig.run("casa<Enter><F6>"), 0);
  EXPECT_EQ(rig.row(-1, 3).substr(0, 11), "    Spanish");
  EXPECT_EQ(rig.row(-1, 5), "    English       house");
}

}  // namespace
}  // namespace quilmar::lookup

namespace quilmar::lookup {
namespace {

TEST(LookupFlow, AMisspeltWordOffersTheClosestWordFirstAndShowsItsResult) {
  testing::ConfiguredRig rig;
  // "huose": two letters swapped. Key reads 0-4 the letters, 5 Enter, 6 the pick list,
  // 7 F6 in the reopened field.
  ASSERT_EQ(rig.run("huose<Enter><Enter><F6>"), 0);
  const screen::TextScreen& list = rig.seen(6);
  // house is one edit away and comes first, under the bar, above the separator row.
  const auto found = list.row_text(5, 0, 80).find("house");
  ASSERT_NE(found, std::string::npos) << list.dump_chars();
  const int left = static_cast<int>(found);
  EXPECT_EQ(list.cell(5, left).attr, 0x71);
  EXPECT_EQ(list.row_text(6, left - 1, 3), "\xC4\xC4\xC4");  // the separator row
  EXPECT_EQ(rig.field(7), "house");
  EXPECT_EQ(rig.row(7, 6), "  \xAF French        maison  note-17");
  EXPECT_EQ(rig.backend.beeps(), 0);
}

}  // namespace
}  // namespace quilmar::lookup
