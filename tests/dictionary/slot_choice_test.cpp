// Choosing the current one of two open dictionaries: every search answers from the slot
// chosen, never from what was remembered of the other one, and closing either slot
// leaves the other usable.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dictionary/dictionary.h"
#include "engine_rig.h"
#include "fixture_writer.h"

namespace quilmar::dictionary::testing {
namespace {

// Two dictionaries that share their keys with other answers, so a stale answer shows.
struct TwoDictionaries {
  TempFile first{byte_code_dictionary({entry("Acat", "1"), entry("Adog", "2"), entry("1", "cat+1"),
                                       entry("2", "dog+0"), entry("P1", "noun")})
                     .bytes()};
  TempFile second{byte_code_dictionary({entry("Acat", "7"), entry("Aowl", "8"), entry("7", "chat+1"),
                                        entry("8", "hibou+0"), entry("P1", "nom")})
                      .bytes()};
  DictionaryEngine engine;
  TwoDictionaries() {
    EXPECT_EQ(engine.open_dictionary(first.path()), FOUND);
    EXPECT_EQ(engine.open_dictionary(second.path()), FOUND);
  }
  std::string answer(const std::string& key, int mode) {
    LookupResult out;
    if (engine.lookup_entry(key, &out, 1, mode) != FOUND) return "-";
    return mode == MODE_WORD ? std::to_string(out.number) : out.text;
  }
};

TEST(SelectDictionary, EverySearchAnswersFromTheChosenSlot) {
  TwoDictionaries d;
  EXPECT_EQ(d.engine.open_dictionary_count(), 2);
  EXPECT_EQ(d.engine.current_dictionary(), 1);
  struct Step {
    int slot;
    const char* key;
    int mode;
    const char* expected;
  };
  // The same keys asked again right after each change: the word matches, streams and
  // notes each search remembers must not cross from one file to the other.
  const std::vector<Step> steps = {
      {1, "Acat", MODE_WORD, "7"},     {0, "Acat", MODE_WORD, "1"},    {1, "Acat", MODE_WORD, "7"},
      {1, "P1", MODE_TEXT, "nom"},     {0, "P1", MODE_TEXT, "noun"},   {1, "P1", MODE_TEXT, "nom"},
      {0, "1", MODE_NUMBER, "cat+1"},  {1, "7", MODE_NUMBER, "chat+1"}, {1, "1", MODE_NUMBER, "-"},
      {0, "Aowl", MODE_WORD, "-"},     {1, "Aowl", MODE_WORD, "8"},    {0, "Adog", MODE_WORD, "2"},
  };
  for (const Step& s : steps) {
    ASSERT_EQ(d.engine.select_dictionary(s.slot), 0);
    EXPECT_EQ(d.engine.current_dictionary(), s.slot);
    EXPECT_EQ(d.answer(s.key, s.mode), s.expected) << "slot " << s.slot << ", key " << s.key;
  }
}

TEST(SelectDictionary, RefusesASlotThatIsNotOpen) {
  TwoDictionaries d;
  for (const int slot : {-1, 2, 5}) EXPECT_EQ(d.engine.select_dictionary(slot), 1) << slot;
  EXPECT_EQ(d.engine.current_dictionary(), 1);
  d.engine.close_dictionary();
  EXPECT_EQ(d.engine.select_dictionary(1), 1);
  EXPECT_EQ(d.engine.select_dictionary(0), 0);
  DictionaryEngine empty;
  EXPECT_EQ(empty.select_dictionary(0), 1);
  EXPECT_EQ(empty.current_dictionary(), -1);
}

TEST(SelectDictionary, ClosingTheFirstWhileCurrentKeepsTheSecondAndFreesASlot) {
  TwoDictionaries d;
  ASSERT_EQ(d.engine.select_dictionary(0), 0);
  EXPECT_EQ(d.answer("Acat", MODE_WORD), "1");
  ASSERT_EQ(d.engine.close_dictionary(), 0);
  EXPECT_EQ(d.engine.open_dictionary_count(), 1);
  EXPECT_EQ(d.engine.current_dictionary(), 0);
  EXPECT_EQ(d.answer("Acat", MODE_WORD), "7");
  EXPECT_EQ(d.answer("8", MODE_NUMBER), "hibou+0");
  // The freed slot takes the next opening, and the one left open is not overwritten.
  ASSERT_EQ(d.engine.open_dictionary(d.first.path()), FOUND);
  EXPECT_EQ(d.answer("Acat", MODE_WORD), "1");
  ASSERT_EQ(d.engine.select_dictionary(0), 0);
  EXPECT_EQ(d.answer("Acat", MODE_WORD), "7");
}

}  // namespace
}  // namespace quilmar::dictionary::testing
