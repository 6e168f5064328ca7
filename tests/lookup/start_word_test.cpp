// The word at the pane's cursor: looked up at once, without the version screen, in the
// source language or else in the first language that has it (not saved), then the usual
// flow (Enter steps through the results, the field reopens with the word, F4 types the
// translation).
#include <gtest/gtest.h>

#include "program_rig.h"
#include "swaplink/swap_link.h"

namespace quilmar::lookup {
namespace {

using testing::config_bytes;
using testing::ConfiguredRig;

TEST(StartWord, IsLookedUpAtOnceAndTheFieldReopensWithIt) {
  ConfiguredRig rig;
  rig.start_word = "house";
  ASSERT_EQ(rig.run("<F6>"), 0);
  // Read 0 is the first key of the program: the field, after the look-up.
  EXPECT_EQ(rig.row(0, 5), "    English       house");
  EXPECT_EQ(rig.row(0, 6), "  \xAF French        maison  note-17");
  EXPECT_EQ(rig.field(0), "house");
  EXPECT_EQ(rig.seen(0).cursor(), (screen::CursorPosition{7, 27}));
  EXPECT_EQ(rig.backend.snapshots().size(), 1u);
}

TEST(StartWord, EnterStepsThroughSeveralResults) {
  ConfiguredRig rig;
  rig.start_word = "cat";
  ASSERT_EQ(rig.run("<Enter><F6>"), 0);
  EXPECT_EQ(rig.row(0, 1), std::string(30, ' ') + "MORE RESULTS");
  EXPECT_EQ(rig.row(0, 8), "    German        Katze");
  EXPECT_EQ(rig.row(1, 8), "    German        Kater");
  EXPECT_EQ(rig.field(1), "cat");
}

TEST(StartWord, IsTakenInTheChosenSourceLanguage) {
  ConfiguredRig rig;
  rig.dir.write("QUILMAR.CFG", config_bytes({5, 1, 0, 1, 1, 0}));  // French typed
  rig.start_word = "maison";
  ASSERT_EQ(rig.run("<F6>"), 0);
  EXPECT_EQ(rig.row(0, 5), "  \xAF English       house");
  EXPECT_EQ(rig.field(0), "maison");
}

TEST(StartWord, ShowsItsAnswerWithoutTheVersionScreen) {
  ConfiguredRig rig;
  rig.start_word = "house";
  ASSERT_EQ(rig.run("<F6>"), 0);
  EXPECT_EQ(rig.backend.waited_ms(), 0);
  EXPECT_EQ(rig.seen(0).dump_chars().find("version"), std::string::npos);

  // Started by hand, the version screen keeps its two seconds.
  ConfiguredRig by_hand;
  ASSERT_EQ(by_hand.run("<F6>"), 0);
  EXPECT_EQ(by_hand.backend.waited_ms(), 2000);
}

// Source English: a word English lacks is looked up in the first language that has it,
// which the label names; QUILMAR.CFG keeps English.
TEST(StartWord, IsLookedUpInTheLanguageItBelongsTo) {
  struct Case {
    const char* word;
    const char* label_row;  // window row 3 up to the field
    const char* english_row;
  };
  const Case cases[] = {
      {"maison", "    French", "    English       house"},
      {"casa", "    Spanish", "    English       house"},
      {"house", "    English", "    English       house"},
  };
  for (const Case& c : cases) {
    ConfiguredRig rig;
    const auto saved = rig.dir.read("QUILMAR.CFG");
    rig.start_word = c.word;
    ASSERT_EQ(rig.run("<F6>"), 0) << c.word;
    EXPECT_EQ(rig.row(0, 3).substr(0, std::string(c.label_row).size()), c.label_row) << c.word;
    EXPECT_EQ(rig.row(0, 5).substr(0, std::string(c.english_row).size()), c.english_row) << c.word;
    EXPECT_EQ(rig.field(0), c.word);
    EXPECT_EQ(rig.dir.read("QUILMAR.CFG"), saved) << c.word;
  }
}

TEST(StartWord, ALanguagePickedWithF2IsSaved) {
  ConfiguredRig rig;
  rig.start_word = "maison";
  // F2 opens the list on French, the word's language; Enter picks it.
  ASSERT_EQ(rig.run("<F2><Enter><F6>"), 0);
  const auto cfg = rig.dir.read("QUILMAR.CFG");
  ASSERT_EQ(cfg.size(), 12u);
  EXPECT_EQ(cfg[2], 1);  // French
  EXPECT_EQ(cfg[3], 0);
}

TEST(StartWord, AbsentWordOpensTheNearbyList) {
  ConfiguredRig rig;
  rig.start_word = "hous";
  ASSERT_EQ(rig.run("<Enter><F6>"), 0);
  // Read 0 is the pick list of nearby words; Enter takes its first, which is looked up.
  EXPECT_NE(rig.seen(0).dump_chars().find("house"), std::string::npos);
  EXPECT_EQ(rig.row(1, 6), "  \xAF French        maison  note-17");
  EXPECT_EQ(rig.field(1), "house");
}

TEST(StartWord, IsLookedUpOnlyOnce) {
  ConfiguredRig rig;
  rig.start_word = "house";
  ASSERT_EQ(rig.run("<Esc>cat<Enter><Enter><F6>"), 0);
  EXPECT_EQ(rig.field(1), "");  // Esc emptied the field; the pane's word did not come back
  EXPECT_EQ(rig.row(-1, 8), "    German        Kater");
}

TEST(StartWord, TextThatIsNoWordForTheField) {
  struct Case {
    const char* what;
    std::string start_word;
    std::string word;  // what the field was given
  };
  const Case cases[] = {
      {"none", "", ""},
      {"controls are left out", "ho\x1Bu\rse\x7F", "house"},
      {"cut to the field's 47 positions", std::string(60, 'x'), std::string(47, 'x')},
  };
  for (const Case& c : cases) {
    ConfiguredRig rig;
    rig.start_word = c.start_word;
    ASSERT_EQ(rig.run("<F6>"), 0) << c.what;
    EXPECT_EQ(rig.program->data().input_word, c.word) << c.what;
    EXPECT_EQ(rig.backend.beeps(), 0) << c.what;
  }
}

TEST(StartWord, F4TypesTheTranslationIntoThePane) {
  ConfiguredRig rig;
  rig.resident_swap(0x11, 0);  // opened by the swapper over a pane: mode 1
  rig.start_word = "house";
  ASSERT_EQ(rig.run("<F4>"), 0);
  const auto& typed = rig.swap.calls().at(4);  // check, 0Fh, 06h, 08h, then the text
  EXPECT_EQ(typed.regs.bx, swaplink::SWAP_TYPE_TEXT);
  EXPECT_EQ(std::string(typed.es_di.begin(), typed.es_di.begin() + 7), std::string("maison\0", 7));
  EXPECT_TRUE(rig.program->data().state.inserted);
}

}  // namespace
}  // namespace quilmar::lookup
