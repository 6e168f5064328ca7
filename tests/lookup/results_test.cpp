// The translation display on a real dictionary: collecting a word's entries, one result
// after another with notes in the prompt language, the random entry.
#include "lookup/results.h"

#include <gtest/gtest.h>

#include "program_rig.h"
#include "screen/headless_backend.h"

namespace quilmar::lookup {
namespace {

// Checks how a word becomes translations on the screen's data, using a dictionary built for each
// rig. The constructor opens the dictionary and starts the screen; a test then collects the word's
// entry numbers into the ResultList, and each further call shows the next one. Showing fills two
// parallel tables in the rig's data: a line holds the translation, two spaces and its note if
// there is one, a word the translation alone. The more_results flag tells whether entries are
// still waiting. The random entry bypasses the list and fills the lines directly.
struct ResultsRig : testing::ScreenRig {
  explicit ResultsRig(std::vector<std::string> entries = testing::fixture_entries())
      : opened(open_dictionary(std::move(entries))) {
    kit.screen_start();
  }
  int opened;
  ResultList results;
};

std::vector<std::int32_t> collected(const ResultList& list) {
  std::vector<std::int32_t> out;
  for (std::size_t i = 0; i < list.count(); ++i) out.push_back(list.entry(i));
  return out;
}

// The last argument of show_next_result picks the note record: for maison+17, 0 finds P17, 1 finds
// Q17, and 2 finds nothing. A line keeps its two spaces even without a note.
TEST(Results, OneResultFillsBothTablesWithNotesInThePromptLanguage) {
  ResultsRig rig;
  ASSERT_EQ(rig.opened, 0);
  ASSERT_EQ(rig.results.collect_results(rig.context, 1, "Ahouse"), 1);
  EXPECT_FALSE(rig.data.state.more_results);
  EXPECT_EQ(collected(rig.results), std::vector<std::int32_t>{1});
  EXPECT_EQ(rig.results.show_next_result(rig.context, 1, 0), 1);
  EXPECT_EQ(rig.data.result_lines[0], "house  ");
  EXPECT_EQ(rig.data.result_lines[1], "maison  note-17");
  EXPECT_EQ(rig.data.result_lines[3], "Haus  ");  // note number 05: no note
  EXPECT_EQ(rig.data.result_words[1], "maison");
  EXPECT_EQ(rig.data.result_words[4], "casa");
  // Nothing left to show.
  EXPECT_EQ(rig.results.show_next_result(rig.context, 1, 0), 0);
  EXPECT_EQ(rig.data.result_words[1], "maison");

  // The list was used up above, so the word has to be collected again before it can be shown in
  // another language.
  ASSERT_EQ(rig.results.collect_results(rig.context, 1, "Ahouse"), 1);
  rig.results.show_next_result(rig.context, 1, 1);
  EXPECT_EQ(rig.data.result_lines[1], "maison  remarque");
  ASSERT_EQ(rig.results.collect_results(rig.context, 1, "Ahouse"), 1);
  rig.results.show_next_result(rig.context, 1, 2);  // no note R17: the translation alone
  EXPECT_EQ(rig.data.result_lines[1], "maison  ");
  EXPECT_EQ(rig.backend.beeps(), 0);
}

TEST(Results, SeveralResultsStepWithMoreResults) {
  ResultsRig rig;
  ASSERT_EQ(rig.results.collect_results(rig.context, 1, "Acat"), 1);
  // The body 2+1 is a first number and a step: 2, then 2 + 1 = 3.
  EXPECT_EQ(collected(rig.results), (std::vector<std::int32_t>{2, 3}));
  EXPECT_TRUE(rig.data.state.more_results);
  rig.results.show_next_result(rig.context, 1, 0);
  EXPECT_EQ(rig.data.result_words[3], "Katze");
  EXPECT_TRUE(rig.data.state.more_results);  // the second is still to come
  rig.results.show_next_result(rig.context, 1, 0);
  EXPECT_EQ(rig.data.result_words[3], "Kater");
  EXPECT_EQ(rig.data.result_lines[1], "chat  note-17");
  EXPECT_FALSE(rig.data.state.more_results);
}

// Steps add to the number before them, across all records of the word: 100, 103, 103 again, 105
// from the first, then 103, then 105 and 106. Repeats are dropped and the order of first sight is
// kept. Collecting needs no entry records, as only 100 has one.
TEST(Results, ContinuationStepsAreStoredOnceEach) {
  const std::string s = "\x13";
  ResultsRig rig({"Aword" + s + "100+3+0+2", "Aword" + s + "103", "Aword" + s + "105+1", "100" + s + "a+0"});
  ASSERT_EQ(rig.results.collect_results(rig.context, 1, "Aword"), 1);
  EXPECT_EQ(collected(rig.results), (std::vector<std::int32_t>{100, 103, 105, 106}));
}

TEST(Results, LimitsAre24ForOneLetterAnd80Otherwise) {
  const std::string s = "\x13";
  std::string steps;
  // A start of 1 and 100 steps offer 101 different numbers, more than either limit, so the last
  // one kept equals the count: 24 or 80.
  for (int i = 0; i < 100; ++i) steps += "+1";
  ResultsRig rig({"Ax" + s + "1" + steps, "Axy" + s + "1" + steps, "1" + s + "a+0"});
  ASSERT_EQ(rig.results.collect_results(rig.context, 1, "Ax"), 1);
  EXPECT_EQ(rig.results.count(), 24u);
  EXPECT_EQ(rig.results.entry(23), 24);
  ASSERT_EQ(rig.results.collect_results(rig.context, 1, "Axy"), 1);
  EXPECT_EQ(rig.results.count(), 80u);
  EXPECT_EQ(rig.results.entry(79), 80);
}

TEST(Results, PluralAndYIesWordsAreFound) {
  ResultsRig rig;
  // The fixture has only Acat and Acity, so the first two keys succeed through their singulars.
  // Acity comes last because the check after the loop reads entry 4.
  for (const char* key : {"Acats", "Acities", "Acity"}) {
    SCOPED_TRACE(key);
    ASSERT_EQ(rig.results.collect_results(rig.context, 1, key), 1);
    rig.results.show_next_result(rig.context, 1, 0);
    EXPECT_NE(rig.data.result_words[0], "");
  }
  EXPECT_EQ(rig.data.result_words[2], "ciudad");
}

TEST(Results, NoRecordBeepsAndCollectsNothing) {
  ResultsRig rig;
  // Set beforehand so that the check below proves a failed collection clears the flag.
  rig.data.state.more_results = true;
  EXPECT_EQ(rig.results.collect_results(rig.context, 1, "Azebra"), 0);
  EXPECT_EQ(rig.backend.beeps(), 1);
  EXPECT_FALSE(rig.data.state.more_results);
  EXPECT_EQ(rig.results.show_next_result(rig.context, 1, 0), 0);
}

TEST(Results, MissingEntryRecordLeavesTheLines) {
  const std::string s = "\x13";
  ResultsRig rig({"Aword" + s + "7+1", "8" + s + "eight+0"});
  ASSERT_EQ(rig.results.collect_results(rig.context, 1, "Aword"), 1);
  rig.data.result_lines[0] = "stale";
  // A missing record still uses up its place in the list and returns 1, so the next call moves on
  // to entry 8.
  EXPECT_EQ(rig.results.show_next_result(rig.context, 1, 0), 1);  // entry 7 is missing
  EXPECT_EQ(rig.data.result_lines[0], "stale");
  rig.results.show_next_result(rig.context, 1, 0);
  EXPECT_EQ(rig.data.result_lines[0], "eight  ");
}

TEST(Results, LongLinesAreCutAndShortEntriesLeaveRowsEmpty) {
  const std::string s = "\x13";
  const std::string long_word(70, 'w');
  const std::string long_note(40, 'n');
  ResultsRig rig({"Along" + s + "1", "Ashort" + s + "2", "1" + s + long_word + "+9" + s + std::string(85, 'v') + "+0",
                  "2" + s + "only+0", "P9" + s + long_note});
  ASSERT_EQ(rig.results.collect_results(rig.context, 1, "Along"), 1);
  rig.results.show_next_result(rig.context, 1, 0);
  // 70 letters, 2 spaces and 40 letters make 112 characters; the cut at 79 leaves 7 of the note.
  EXPECT_EQ(rig.data.result_lines[0], (long_word + "  " + long_note).substr(0, 79));
  EXPECT_EQ(rig.data.result_lines[1], std::string(79, 'v'));
  EXPECT_EQ(rig.data.result_words[1], std::string(79, 'v'));

  // Row 1 still holds the long word from the previous result, so this also shows that rows without
  // a field are emptied.
  ASSERT_EQ(rig.results.collect_results(rig.context, 1, "Ashort"), 1);
  rig.results.show_next_result(rig.context, 1, 0);
  EXPECT_EQ(rig.data.result_lines[0], "only  ");
  for (std::size_t j = 1; j < 5; ++j) {
    EXPECT_EQ(rig.data.result_lines[j], "") << j;
    EXPECT_EQ(rig.data.result_words[j], "") << j;
  }
}

TEST(Results, RandomEntryWithoutNotesAndTheSourceWord) {
  ResultsRig rig;
  rig.data.state.random_entry = 1;
  rig.data.state.source_language = 1;
  decode_random_entry(rig.context);
  // The field is maison+17, yet the random entry leaves out the note that a normal result would
  // add.
  EXPECT_EQ(rig.data.result_lines[1], "maison  ");
  take_source_word(rig.context);
  // With source_language 1 the word comes from row 1, trailing spaces included.
  EXPECT_EQ(rig.data.input_word, "maison  ");

  rig.data.state.random_entry = 99;
  decode_random_entry(rig.context);
  EXPECT_EQ(rig.backend.beeps(), 3);
  // Entry 99 has no record, so the lines of entry 1 stay as they were.
  EXPECT_EQ(rig.data.result_lines[1], "maison  ");
}

}  // namespace
}  // namespace quilmar::lookup
