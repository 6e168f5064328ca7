// The hot-key commands on the whole program: F2 and Alt-F1 with a choice and with Esc,
// F3's wrap, F4's insertion and refusals, F5 in the field and inside the F2 list, F6
// from every reader, the character picker, Esc in the field and refused keys.
#include <gtest/gtest.h>

#include "lookup/random_source.h"
#include "swaplink/swap_link.h"
#include "program_rig.h"

namespace quilmar::lookup {

using swaplink::SWAP_COMMAND;
using swaplink::SWAP_END;
using swaplink::SWAP_TYPE_TEXT;
namespace {

using testing::config_bytes;
using testing::ProgramRig;

struct FlowRig : testing::ConfiguredRig {
  // The language list's inside row i (screen row 6 + i, columns 36 to 42: the longest
  // name is 7 characters), as seen at read n.
  std::string list_item(int n, int i) const { return seen(n).row_text(6 + i, 36, 7); }
};

// The row of the target mark (window rows 5 to 9) at key read n, or -1.
int mark_row(const ProgramRig& rig, int n) {
  for (int r = 5; r <= 9; ++r)
    if (rig.seen(n).cell(4 + r, 6).ch == 0xAF) return r;
  return -1;
}

TEST(HotKeys, SourceLanguageChoiceRedrawsAndEmptiesTheField) {
  FlowRig rig;
  ASSERT_EQ(rig.run("cat<Enter><F2><Down><Enter>maison<Enter><F6>"), 0);
  // Read 4 is F2 in the result loop, read 5 Down in the list: the list over the window,
  // the instructions on rows 11 and 12, row 1 cleared.
  EXPECT_EQ(rig.list_item(5, 0), "English");
  EXPECT_EQ(rig.list_item(5, 4), "Italian");
  EXPECT_EQ(rig.seen(5).cell(6, 36).attr, 0x71);  // the bar on the current source language
  EXPECT_EQ(rig.seen(5).row_text(5, 4, 31), "");  // row 1 cleared beside the list
  EXPECT_EQ(rig.seen(5).cell(5, 35).ch, 0xDA);     // the list's top left corner
  EXPECT_EQ(rig.seen(5).cell(6, 44).attr, 0x08);   // its shadow
  EXPECT_EQ(rig.row(5, 11).substr(0, 36), std::string(30, ' ') + "CHOOSE");
  EXPECT_EQ(rig.seen(5).cell(15, 4 + 30).attr, 0x1E);
  EXPECT_EQ(rig.seen(5).row_text(16, 4, 31).substr(0, 28), std::string(28, ' '));
  // Read 7 ('m'): the frame redrawn, French the source, the field empty, results gone.
  EXPECT_EQ(rig.row(7, 3), "    French");
  EXPECT_EQ(rig.field(7), "");
  EXPECT_EQ(rig.row(7, 8), "    German");
  EXPECT_EQ(rig.row(7, 11), std::string(28, ' ') + "F1 Help  F6 Quit");
  // The French word finds its entry.
  EXPECT_EQ(rig.row(-1, 5), "    English       house");
  EXPECT_EQ(rig.dir.read("QUILMAR.CFG"), config_bytes({5, 1, 1, 1, 1, 0}));
}

TEST(HotKeys, SourceLanguageChoiceFromTheFieldReturnsToAnEmptyField) {
  FlowRig rig;
  ASSERT_EQ(rig.run("abc<F2><Down><Down><Enter><F6>"), 0);
  EXPECT_EQ(rig.field(-1), "");
  EXPECT_EQ(rig.row(-1, 3), "    Spanish");
  EXPECT_EQ(rig.seen(-1).cursor(), (screen::CursorPosition{7, 22}));
}

TEST(HotKeys, LanguageListLeftWithEscKeepsEverything) {
  FlowRig rig;
  ASSERT_EQ(rig.run("cat<Enter><F2><Esc><Enter><F6>"), 0);
  // Back in the result loop (read 6: Enter) with line 11 shown again, the result kept,
  // the bottom lines back, the source unchanged.
  EXPECT_EQ(rig.row(6, 1), std::string(30, ' ') + "MORE RESULTS");
  EXPECT_EQ(rig.row(6, 8), "    German        Katze");
  EXPECT_EQ(rig.row(6, 11), std::string(28, ' ') + "F1 Help  F6 Quit");
  EXPECT_EQ(rig.row(6, 12), std::string(31, ' ') + "BOTTOM TWO");
  EXPECT_EQ(rig.row(6, 3).substr(0, 11), "    English");
  EXPECT_EQ(rig.row(-1, 8), "    German        Kater");
}

TEST(HotKeys, PromptLanguageChoiceReloadsThePrompts) {
  FlowRig rig;
  ASSERT_EQ(rig.run("cat<Enter><Alt-F1><Down><Enter><F6>"), 0);
  EXPECT_EQ(rig.row(5, 11).substr(0, 37), std::string(29, ' ') + "CHOOSE P");
  EXPECT_EQ(rig.row(5, 12), "");  // line 10 ("-") is one character: not shown
  // Read 7 (F6): everything in the French section, the results emptied.
  EXPECT_EQ(rig.row(7, 3), "    Anglais");
  EXPECT_EQ(rig.row(7, 6), "  \xAF Francais");
  EXPECT_EQ(rig.row(7, 8), "    Allemand");
  EXPECT_EQ(rig.row(7, 11), std::string(29, ' ') + "F1 Aide  F6 Fin");
  EXPECT_EQ(rig.row(7, 12), std::string(32, ' ') + "BAS DEUX");
  EXPECT_EQ(rig.field(7), "");
  EXPECT_EQ(rig.program->messages().message_line(11), "AUTRES RESULTATS");
  EXPECT_EQ(rig.dir.read("QUILMAR.CFG"), config_bytes({5, 0, 1, 1, 1, 1}));
}

TEST(HotKeys, PromptLanguageNotesFollowTheChoice) {
  FlowRig rig;
  ASSERT_EQ(rig.run("<Alt-F1><Down><Enter>house<Enter><F6>"), 0);
  EXPECT_EQ(rig.row(-1, 6), "  \xAF Francais      maison  remarque");
}

TEST(HotKeys, PromptLanguageListLeftWithEscKeepsPromptsAndResults) {
  FlowRig rig;
  ASSERT_EQ(rig.run("house<Enter><Alt-F1><Down><Esc><F6>"), 0);
  EXPECT_EQ(rig.row(-1, 6), "  \xAF French        maison  note-17");
  EXPECT_EQ(rig.row(-1, 11), std::string(28, ' ') + "F1 Help  F6 Quit");
  EXPECT_EQ(rig.row(-1, 2), std::string(73, '\xC4'));  // the list gave row 2 back
  EXPECT_EQ(rig.field(-1), "house");
  EXPECT_EQ(rig.program->config().prompt_language, 0);
}

TEST(HotKeys, PromptLanguageWithoutASectionIsNotTaken) {
  // The fixture has three sections; German (3) has none.
  FlowRig rig;
  ASSERT_EQ(rig.run("<Alt-F1><Down><Down><Down><Enter><F6>"), 0);
  EXPECT_EQ(rig.backend.beeps(), 1);
  EXPECT_EQ(rig.row(-1, 11), std::string(28, ' ') + "F1 Help  F6 Quit");
  EXPECT_EQ(rig.row(-1, 5), "    English");
  EXPECT_EQ(rig.dir.read("QUILMAR.CFG"), config_bytes({5, 0, 1, 1, 1, 0}));
}

TEST(HotKeys, MessageLinesTheSectionLacksAreDrawnEmpty) {
  // Section 2 holds the five names only.
  FlowRig rig;
  ASSERT_EQ(rig.run("<Alt-F1><Down><Down><Enter>cat<Enter><F6>"), 0);
  EXPECT_EQ(rig.row(-1, 5), "    Eng           cat");
  EXPECT_EQ(rig.row(-1, 1), "");   // line 11 missing
  EXPECT_EQ(rig.row(-1, 11), "");  // lines 16 and 17 missing
  EXPECT_EQ(rig.row(-1, 12), "");
}

TEST(HotKeys, NextTargetWrapsByCycleCount) {
  struct Case {
    std::uint16_t cycle_count;
    std::vector<int> marks;  // after each F3
  };
  for (const Case& c : {Case{5, {7, 8, 9, 5, 6}}, Case{3, {7, 5, 6, 7, 5}}}) {
    SCOPED_TRACE(c.cycle_count);
    ProgramRig rig;
    rig.dir.write("QUILMAR.CFG", config_bytes({c.cycle_count, 0, 1, 1, 1, 0}));
    ASSERT_EQ(rig.run("<F3><F3><F3><F3><F3><F6>"), 0);
    EXPECT_EQ(mark_row(rig, 0), 6);
    for (std::size_t i = 0; i < c.marks.size(); ++i) EXPECT_EQ(mark_row(rig, static_cast<int>(i) + 1), c.marks[i]);
    // Five rows are shown whatever the count.
    EXPECT_EQ(rig.row(5, 9).substr(0, 11), "    Italian");
  }
}

TEST(HotKeys, NextTargetMovesTheHighlightOverAShownResult) {
  FlowRig rig;
  ASSERT_EQ(rig.run("house<Enter><F3><F6>"), 0);
  const screen::TextScreen& seen = rig.seen(-1);
  EXPECT_EQ(seen.cell(10, 22).attr, 0x1F);  // French result back to normal
  EXPECT_EQ(seen.cell(11, 22).attr, 0x1E);  // Spanish highlighted
  EXPECT_EQ(seen.cell(11, 8).attr, 0x1E);
  EXPECT_EQ(rig.row(-1, 7), "  \xAF Spanish       casa");
  EXPECT_EQ(rig.field(-1), "house");
}

TEST(HotKeys, InsertRefusesWithoutAResultOrWithoutTheSwapper) {
  {
    FlowRig rig;  // nobody resident
    ASSERT_EQ(rig.run("<F4>house<Enter><F4><F6>"), 0);
    EXPECT_EQ(rig.backend.beeps(), 2);
    EXPECT_FALSE(rig.program->data().state.inserted);
  }
  {
    FlowRig rig;
    rig.resident_swap(0x15, 3);
    ASSERT_EQ(rig.run("<F4><F6>"), 0);
    EXPECT_EQ(rig.backend.beeps(), 1);
  }
}

TEST(HotKeys, InsertHandsTheTargetTranslationToTheSwapperAndEnds) {
  FlowRig rig;
  rig.resident_swap(0x15, 3);  // host present, mode 5, word processor 3 ("exit\r")
  ASSERT_EQ(rig.run("house<Enter><F4>"), 0);
  EXPECT_EQ(rig.backend.keys_left(), 0u);
  const auto& calls = rig.swap.calls();
  ASSERT_EQ(calls.size(), 6u);  // check, 0Fh, 06h, 08h, type text, 09h: no exit keystrokes
  const auto& typed = calls[4];
  EXPECT_EQ(typed.regs.bx, SWAP_TYPE_TEXT);
  EXPECT_EQ(typed.regs.si, 11);
  EXPECT_EQ(typed.regs.dx, 0x0102);
  EXPECT_EQ(std::string(typed.es_di.begin(), typed.es_di.begin() + 12), std::string("exit\rmaison\0", 12));
  EXPECT_EQ(calls[5].regs.bx, SWAP_COMMAND);
  EXPECT_EQ(calls[5].es_di[0], SWAP_END);
  EXPECT_TRUE(rig.program->data().state.inserted);
  EXPECT_TRUE(rig.dir.exists("QUILMAR.CFG"));
}

TEST(HotKeys, InsertWorksFromTheFieldAfterALookUp) {
  FlowRig rig;
  rig.resident_swap(0x11, 0);  // mode 1: the translation alone
  ASSERT_EQ(rig.run("house<Enter><F3><F4>"), 0);
  const auto& typed = rig.swap.calls().at(4);
  EXPECT_EQ(typed.regs.si, 4);
  EXPECT_EQ(std::string(typed.es_di.begin(), typed.es_di.begin() + 5), std::string("casa\0", 5));
}

TEST(HotKeys, RandomWordFillsTheField) {
  FlowRig rig;
  rig.seed = 8;  // the first draw is 1 of the 7 numbers 0 to 6
  ASSERT_EQ(rig.run("<F5><Enter><F6>"), 0);
  EXPECT_EQ(rig.program->data().state.entry_count, 7);
  EXPECT_EQ(rig.program->data().state.random_entry, 1);
  // Read 1: the field holds the random word, the rows are empty again.
  EXPECT_EQ(rig.field(1), "house");
  EXPECT_EQ(rig.row(1, 6), "  \xAF French");
  // Enter looks it up.
  EXPECT_EQ(rig.row(2, 6), "  \xAF French        maison  note-17");
}

// Counting the meanings reads every numbered entry: only F5 needs it, so a look-up
// without F5 never waits for it.
TEST(HotKeys, TheEntryCountWaitsForTheFirstRandomWord) {
  FlowRig rig;
  ASSERT_EQ(rig.run("house<Enter><F6>"), 0);
  EXPECT_EQ(rig.program->data().state.entry_count, 0);
  EXPECT_EQ(rig.row(-1, 6), "  \xAF French        maison  note-17");
}

TEST(HotKeys, RandomWordMissingBeepsThreeTimes) {
  FlowRig rig;
  rig.seed = 5;  // draws 0: no such entry
  ASSERT_EQ(rig.run("abc<F5><F6>"), 0);
  EXPECT_EQ(rig.backend.beeps(), 3);
  EXPECT_EQ(rig.field(-1), "");
}

TEST(HotKeys, RandomWordInTheResultLoopEndsIt) {
  FlowRig rig;
  rig.seed = 8;
  ASSERT_EQ(rig.run("cat<Enter><F5><F6>"), 0);
  EXPECT_EQ(rig.field(-1), "house");
  EXPECT_EQ(rig.row(-1, 8), "    German");
  EXPECT_EQ(rig.row(-1, 1), "");
}

TEST(HotKeys, RandomWordInsideTheSourceListWaitsForTheNextPass) {
  FlowRig rig;
  rig.seed = 1;  // the first draw is entry 3, English "cat"
  // F5 closes the list (its Esc is taken there); the field goes on, and after the
  // look-up that follows the random word is shown.
  ASSERT_EQ(rig.run("<F2><F5>house<Enter><F6>"), 0);
  EXPECT_EQ(rig.row(2, 3), "    English");  // read 2 ('h'): the list is gone
  EXPECT_EQ(rig.row(2, 11), std::string(28, ' ') + "F1 Help  F6 Quit");
  EXPECT_EQ(rig.program->data().state.random_entry, 3);
  EXPECT_EQ(rig.field(-1), "cat");
  EXPECT_EQ(rig.row(-1, 8), "    German");
}

TEST(HotKeys, RandomWordWithoutNumberedEntriesBeeps) {
  FlowRig rig;
  const std::string s = "\x13";
  rig.dir.write("QUILMAR.DCT", testing::build_entries({"Aword" + s + "1", "P1" + s + "note"}));
  ASSERT_EQ(rig.run("<F5><F6>"), 0);
  EXPECT_EQ(rig.program->data().state.entry_count, 0);
  EXPECT_EQ(rig.backend.beeps(), 1);
  EXPECT_FALSE(rig.program->data().state.random_pending);
}

TEST(HotKeys, QuitActsFromEveryReader) {
  struct Case {
    const char* keys;
  };
  for (const char* keys : {"<F6>", "abc<F6>", "cat<Enter><F6>", "<Tab><F6>", "<Down><Down><F6>", "<F2><F6>",
                           "<Alt-F1><Down><F6>", "cat<Enter><F2><F6>"}) {
    SCOPED_TRACE(keys);
    FlowRig rig;
    ASSERT_EQ(rig.run(keys), 0);
    EXPECT_EQ(rig.backend.keys_left(), 0u);
    EXPECT_EQ(rig.kit.open_window_count(), 0);
    EXPECT_FALSE(rig.program->data().state.running);
  }
}

TEST(HotKeys, PickerInsertsAnAccentedCharacter) {
  FlowRig rig;
  ASSERT_EQ(rig.run("ab<Left><Tab><Down><Down><Down><Down><Enter><F6>"), 0);
  // Read 4 (the first Down in the picker): the picker at screen rows 3 to 17, column 18.
  const screen::TextScreen& picker = rig.seen(4);
  EXPECT_EQ(picker.row_text(4, 19, 2), "\x81\xB3");
  EXPECT_EQ(picker.row_text(5, 19, 2), "\x82\xB3");
  EXPECT_EQ(picker.cell(3, 18).ch, 0xDA);
  EXPECT_EQ(picker.cell(4, 22).attr, 0x08);  // its shadow
  EXPECT_FALSE(picker.cursor_visible());
  // Inserted at the cursor; the field edits on.
  EXPECT_EQ(rig.field(-1), "a\x85" "b");
  EXPECT_EQ(rig.seen(-1).cursor(), (screen::CursorPosition{7, 24}));
  EXPECT_TRUE(rig.seen(-1).cursor_visible());
}

TEST(HotKeys, PickerLeftWithEscReturnsToTheFieldUnchanged) {
  FlowRig rig;
  ASSERT_EQ(rig.run("ab<Tab><Esc>c<F6>"), 0);
  EXPECT_EQ(rig.field(-1), "abc");
  EXPECT_EQ(rig.backend.beeps(), 0);
}

TEST(HotKeys, CommandsInsideThePickerBeep) {
  FlowRig rig;
  ASSERT_EQ(rig.run("<Tab><F2><F3><Alt-F1><Esc><F6>"), 0);
  EXPECT_EQ(rig.backend.beeps(), 3);
  EXPECT_EQ(rig.program->data().state.target_language, 1);
}

TEST(HotKeys, EscEmptiesTheFieldAndRefusedKeysBeep) {
  FlowRig rig;
  ASSERT_EQ(rig.run("abc<Esc><Home><End><Up><PgUp><F6>"), 0);
  EXPECT_EQ(rig.field(4), "");
  EXPECT_EQ(rig.seen(4).cursor(), (screen::CursorPosition{7, 22}));
  EXPECT_EQ(rig.backend.beeps(), 4);
  EXPECT_EQ(rig.field(-1), "");
}

TEST(HotKeys, FirstRunChoosesThePromptLanguageAndWritesTheFile) {
  ProgramRig rig;
  ASSERT_FALSE(rig.dir.exists("QUILMAR.CFG"));
  ASSERT_EQ(rig.run("<Down><Enter><F6>"), 0);
  // Read 0: the first-run window in the main window's place, its instruction on row 12,
  // the names of section 0 in the list.
  EXPECT_EQ(rig.row(0, 12), std::string(12, ' ') + "Please Select Prompt Language, then Press <ENTER>");
  EXPECT_EQ(rig.row(0, 0), "");
  EXPECT_EQ(rig.seen(0).row_text(6, 36, 7), "English");
  // Then the prompts of the chosen section.
  EXPECT_EQ(rig.row(-1, 3), "    Anglais");
  EXPECT_EQ(rig.dir.read("QUILMAR.CFG"), config_bytes({5, 0, 1, 1, 1, 1}));
}

TEST(HotKeys, FirstRunCancelledKeepsSectionZero) {
  ProgramRig rig;
  ASSERT_EQ(rig.run("<Esc><F6>"), 0);
  EXPECT_EQ(rig.row(-1, 3), "    English");
  // The normal end writes the file with the defaults.
  EXPECT_EQ(rig.dir.read("QUILMAR.CFG"), config_bytes({5, 0, 1, 1, 1, 0}));
}

}  // namespace
}  // namespace quilmar::lookup
