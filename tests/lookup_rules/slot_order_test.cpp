// The glossary (opened first) searched before the bundled dictionary (opened last): each
// result in its slot and marked with its source, the two files' equal meaning numbers
// kept apart, the bundled dictionary current again after every call and its counts kept.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "builder/builder.h"
#include "lookup_rules/look_up.h"
#include "lookup_rules/slot_order.h"
#include "support/temp_dir.h"

namespace quilmar::lookup_rules {
namespace {

using dictionary::DictionaryEngine;

std::unique_ptr<test_support::TempFile> compiled(const std::vector<std::string>& entries) {
  const builder::BuildResult result = builder::build_dictionary(entries);
  EXPECT_TRUE(result.ok()) << result.error;
  return std::make_unique<test_support::TempFile>(result.bytes);
}

// Both number their meanings from 0; "house" is in both, "glace" only in the glossary.
struct Stack {
  std::unique_ptr<test_support::TempFile> glossary = compiled(
      {"Ahouse\x13" "0", "Bbicoque\x13" "0", "Bglace\x13" "1", "Aice cream\x13" "1",
       "0\x13" "house+0\x13" "bicoque+0", "1\x13" "ice cream+0\x13" "glace+0"});
  std::unique_ptr<test_support::TempFile> bundled = compiled(
      {"Ahouse\x13" "0", "Bmaison\x13" "0", "Ahorse\x13" "1", "Bcheval\x13" "1", "Ahome\x13" "2",
       "0\x13" "house+0\x13" "maison+0", "1\x13" "horse+0\x13" "cheval+0", "2\x13" "home+0\x13" "foyer+0"});
  DictionaryEngine engine;
  explicit Stack(bool with_glossary = true) {
    if (with_glossary) {
      EXPECT_EQ(engine.open_dictionary(glossary->path()), 0);
    }
    EXPECT_EQ(engine.open_dictionary(bundled->path()), 0);
  }
};

std::string describe(const std::vector<Meaning>& meanings) {
  std::string out;
  for (const Meaning& m : meanings)
    out += std::string(source_name(m.source)) + ":" + std::to_string(m.number) + ":" + m.rows[1].translation + " ";
  return out;
}

TEST(SlotOrder, TheGlossarysMeaningsComeFirstEachFromItsOwnFile) {
  struct Case {
    bool glossary;
    int language;
    const char* typed;
    const char* expected;
  };
  const std::vector<Case> cases = {
      {true, 0, "house", "glossary:0:bicoque bundled:0:maison "},
      {true, 0, "ice cream", "glossary:1:glace "},
      {true, 1, "glace", "glossary:1:glace "},
      {true, 0, "horse", "bundled:1:cheval "},
      {true, 0, "nothing", ""},
      {false, 0, "house", "bundled:0:maison "},
  };
  for (const Case& c : cases) {
    Stack stack(c.glossary);
    EXPECT_EQ(describe(look_up_word(stack.engine, c.language, c.typed, 0)), c.expected) << c.typed;
    EXPECT_EQ(stack.engine.current_dictionary(), bundled_slot(stack.engine)) << c.typed;
  }
}

TEST(SlotOrder, ResultsCarryTheirSlotAndTheBundledCountsAreKept) {
  Stack stack;
  EXPECT_EQ(search_order(stack.engine), (std::vector<int>{0, 1}));
  EXPECT_EQ(collect_results(stack.engine, "Ahouse"),
            (std::vector<ResultRef>{{0, 0, DictionarySource::glossary}, {0, 1, DictionarySource::bundled}}));
  // The random meaning's range is the bundled dictionary's (three meanings, not two).
  EXPECT_EQ(stack.engine.dictionary_entry_count(), 3);
  const auto meaning = fetch_meaning(stack.engine, ResultRef{0, 0, DictionarySource::glossary}, 0);
  ASSERT_TRUE(meaning);
  EXPECT_EQ(meaning->rows[1].translation, "bicoque");
  EXPECT_EQ(meaning->slot, 0);
  // A plain fetch between look-ups answers from the bundled dictionary.
  EXPECT_EQ(fetch_meaning(stack.engine, 0, 0)->rows[1].translation, "maison");
}

TEST(SlotOrder, PresenceSuggestionsAndNearbyWordsDrawOnBoth) {
  Stack stack;
  EXPECT_EQ(key_exists(stack.engine, "Bglace"), dictionary::FOUND);
  EXPECT_EQ(key_exists(stack.engine, "Bcheval"), dictionary::FOUND);
  EXPECT_EQ(key_exists(stack.engine, "Bvache"), dictionary::NOT_FOUND);
  std::vector<std::string> suggested;
  for (const auto& s : similar_words_of_all(stack.engine, "Bglase")) suggested.push_back(s.word);
  EXPECT_EQ(suggested, (std::vector<std::string>{"glace"}));
  const std::vector<std::string> nearby = nearby_words_of_all(stack.engine, "Ahousf");
  for (const char* word : {"house", "horse", "home", "ice cream"})
    EXPECT_NE(std::find(nearby.begin(), nearby.end(), word), nearby.end()) << word;
  EXPECT_TRUE(std::is_sorted(nearby.begin(), nearby.end())) << "nearby words in dictionary order";
  EXPECT_EQ(stack.engine.current_dictionary(), 1);
}

}  // namespace
}  // namespace quilmar::lookup_rules
