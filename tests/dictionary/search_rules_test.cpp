// The word search on dictionaries from every writer: exact whole words, plurals and
// singulars, the y/ies retry, folding of case, accents and punctuation, numbered keys,
// notes, the order of the n-th matches, and the split results.
#include <gtest/gtest.h>

#include <string>

#include "dictionaries.h"
#include "dictionary/dictionary.h"
#include "engine_rig.h"

namespace quilmar::dictionary::testing {
namespace {

// Runs every rule below once for each writer that all_writers() gives, so an expectation may rest
// only on what is common to their files. The tests build a small dictionary from entry texts, open
// it through EngineRig and ask for matches by key, mode and match number.
class SearchRules : public ::testing::TestWithParam<Writer> {
 protected:
  // The meaning numbers of matches 1, 2, ... of key in a dictionary of the entries
  // (at most 10; a miss ends the list).
  std::vector<std::int32_t> numbers(const std::vector<std::string>& entries, std::string_view key, int mode) {
    EngineRig rig(write_dictionary(GetParam(), entries));
    EXPECT_EQ(rig.code, FOUND);
    std::vector<std::int32_t> out;
    // Asking stops at the first miss, so a list shorter than ten also shows that the match after
    // its last one is refused. An empty expected list means that match 1 already misses.
    for (int n = 1; n <= 10; ++n) {
      const LookupResult r = rig.lookup(key, mode, n);
      if (rig.last_code != FOUND) {
        EXPECT_EQ(r.headword, "");
        EXPECT_EQ(r.number, 0);
        EXPECT_EQ(r.text, "");
        break;
      }
      out.push_back(r.number);
    }
    return out;
  }
};

// The numbers are the expected meaning numbers in match order, so a case fails on a wrong order as
// well as on a wrong set.
struct RuleCase {
  const char* name;
  std::vector<std::string> entries;
  std::string key;
  int mode;
  std::vector<std::int32_t> numbers;
};

using V = std::vector<std::int32_t>;

TEST_P(SearchRules, FindTheEntriesOfEachRule) {
  // The first character of a key is its language and takes part in the match. For "Acat" the
  // numbers are 1 and 2: a blank ends the word in "Acat food", while "Acatalog" runs on without a
  // boundary.
  const std::vector<std::string> cat = {entry("Acat", "1"), entry("Acat food", "2"), entry("Acatalog", "3"),
                                        entry("Adog", "4")};
  // Matches come in index order, not in the order the entries are listed. The separator 0x13 sorts
  // below a blank and a blank below 's', so entries 1, 3, 2, 4 of the homograph case come out as
  // 1, 2, 4, 3. The y/ies retry goes on counting where the typed key stopped: "Acity" gives 10 as
  // match 1, then "Acities" gives 9 as match 2.
  const RuleCase cases[] = {
      {"exact whole words", cat, "Acat", MODE_WORD, V{1, 2}},
      {"not a prefix of a longer word", cat, "Acata", MODE_WORD, V{}},
      {"plural with s", {entry("Acats", "5")}, "Acat", MODE_WORD, V{5}},
      {"plural with es", {entry("Aboxes", "6"), entry("Abox", "7")}, "Abox", MODE_WORD, V{7, 6}},
      {"plural after sh", {entry("Abrushes", "8")}, "Abrush", MODE_WORD, V{8}},
      {"singular", {entry("Acat", "1")}, "Acats", MODE_WORD, V{1}},
      {"singular only drops an s", {entry("Abox", "7")}, "Aboxes", MODE_WORD, V{}},
      {"city finds cities", {entry("Acities", "9")}, "Acity", MODE_WORD, V{9}},
      {"cities finds city", {entry("Acity", "10")}, "Acities", MODE_WORD, V{10}},
      {"retry continues the count", {entry("Acity", "10"), entry("Acities", "9")}, "Acity", MODE_WORD, V{10, 9}},
      {"day is not changed", {entry("Adaies", "11")}, "Aday", MODE_WORD, V{}},
      {"days finds day", {entry("Aday", "12")}, "Adays", MODE_WORD, V{12}},
      {"upper-case Y is not changed", {entry("Acities", "9")}, "ACITY", MODE_WORD, V{}},
      {"case folds", {entry("Acat", "1")}, "ACAT", MODE_WORD, V{1}},
      {"accents fold", {entry("Acaf\x82", "13")}, "Acafe", MODE_WORD, V{13}},
      {"accents fold both ways", {entry("Acafe", "13")}, "ACAF\x90", MODE_WORD, V{13}},
      {"punctuation folds", {entry("AO'Neil", "14")}, "Ao neil", MODE_WORD, V{14}},
      {"two-character key", {entry("Ax", "15"), entry("Axe", "16")}, "Ax", MODE_WORD, V{15}},
      {"one-character number", {entry("5", "a+0"), entry("50", "b+0")}, "5", MODE_NUMBER, V{5}},
      {"one-character number absent", {entry("50", "b+0")}, "5", MODE_NUMBER, V{}},
      {"number first in index order", {entry("120", "a+0"), entry("12", "b+0"), entry("1234", "c+0")}, "12",
       MODE_NUMBER, V{12, 120, 1234}},
      {"number matches a longer one", {entry("120", "a+0")}, "12", MODE_NUMBER, V{120}},
      {"homographs in index order",
       {entry("Acat", "1"), entry("Acats", "3"), entry("Acat", "2"), entry("Acat food", "4")}, "Acat", MODE_WORD,
       V{1, 2, 4, 3}},
      {"no first-level record", cat, "Azebra", MODE_WORD, V{}},
      {"other language", {entry("Bcat", "20")}, "Acat", MODE_WORD, V{}},
  };
  for (const RuleCase& c : cases) EXPECT_EQ(numbers(c.entries, c.key, c.mode), c.numbers) << c.name;
}

TEST_P(SearchRules, ExistsGivesTheCodeOnly) {
  EngineRig rig(write_dictionary(GetParam(), {entry("Acat", "1"), entry("Acity", "2")}));
  ASSERT_EQ(rig.code, FOUND);
  EXPECT_EQ(rig.exists("Acat"), FOUND);
  EXPECT_EQ(rig.exists("Acats"), FOUND);
  // Dropping the final 's' leaves "Acitie", which is not stored, so this is found only by the ies
  // to y retry.
  EXPECT_EQ(rig.exists("Acities"), FOUND);
  EXPECT_EQ(rig.exists("Adog"), NOT_FOUND);
  EXPECT_EQ(rig.exists(""), NOT_FOUND);
  // One entry matches "Acat", so asking for the second is a miss. The null result is allowed here
  // because this mode returns only the code.
  EXPECT_EQ(rig.engine.lookup_entry("Acat", nullptr, 2, MODE_EXISTS), NOT_FOUND);
}

// For a word, the leading digits after the separator become the number and the rest becomes the
// text. For a numbered key, the number comes from the key itself and the text is kept whole.
TEST_P(SearchRules, SplitsTheFoundEntry) {
  EngineRig rig(write_dictionary(GetParam(), {entry("Acat", "120+3+15"), entry("Apeter", "77=2"), entry("Ax", "5"),
                                              entry("Ay", "7\x14see also"), entry("120", "chat+0\x13" "cat+2"),
                                              entry("P2", "a note")}));
  ASSERT_EQ(rig.code, FOUND);
  LookupResult r = rig.lookup("Acat");
  EXPECT_EQ(r.headword, "Acat");
  EXPECT_EQ(r.number, 120);
  EXPECT_EQ(r.text, "+3+15");
  // An '=' after the digits makes the number negative and is given back as '+': "77=2" splits into
  // -77 and "+2".
  r = rig.lookup("Apeter");
  EXPECT_EQ(r.number, -77);
  EXPECT_EQ(r.text, "+2");
  r = rig.lookup("Ax");
  EXPECT_EQ(r.number, 5);
  EXPECT_EQ(r.text, "");
  // The byte 0x14 also makes the number negative, but it is dropped from the text.
  r = rig.lookup("Ay");
  EXPECT_EQ(r.number, -7);
  EXPECT_EQ(r.text, "see also");
  r = rig.lookup("120", MODE_NUMBER);
  EXPECT_EQ(r.number, 120);
  // Only the first 0x13 splits the entry; a later one stays in the text. The literal is broken
  // after \x13 because the escape would otherwise take the "ca" of "cat" as further hex digits.
  EXPECT_EQ(r.text, "chat+0\x13" "cat+2");
  r = rig.lookup("P2", MODE_TEXT);
  EXPECT_EQ(r.headword, "P2");
  EXPECT_EQ(r.text, "a note");
  EXPECT_EQ(rig.engine.dictionary_entry_count(), 121);  // the highest number, though 0 to 119 are missing
}

TEST_P(SearchRules, NotesAreFoundByTheirWholeNumber) {
  EngineRig rig(write_dictionary(GetParam(), {entry("P1", "one"), entry("P12", "twelve"), entry("Q1", "other")}));
  EXPECT_EQ(rig.lookup("P1", MODE_TEXT).text, "one");
  EXPECT_EQ(rig.lookup("P12", MODE_TEXT).text, "twelve");
  EXPECT_EQ(rig.lookup("Q1", MODE_TEXT).text, "other");
  // "P12" begins with "P1" but must not count as its second match, unlike numbered keys, where
  // "12" also matches "120".
  rig.lookup("P1", MODE_TEXT, 2);
  EXPECT_EQ(rig.last_code, NOT_FOUND);
  rig.lookup("P3", MODE_TEXT);
  EXPECT_EQ(rig.last_code, NOT_FOUND);
}

TEST_P(SearchRules, KeysAreCutTo127Characters) {
  // One language letter and 126 times 'w' make exactly 127 characters, the longest key that is
  // compared in full.
  const std::string head = "A" + std::string(126, 'w');
  EngineRig rig(write_dictionary(GetParam(), {entry(head, "1")}));
  EXPECT_EQ(rig.lookup(head).number, 1);
  EXPECT_EQ(rig.lookup(head + "xyz").number, 1);  // the tail past 127 is not seen
  // With 126 characters the entry still has a 'w' where a boundary is needed. This shows that the
  // match above comes from the cut and not from comparing a mere beginning.
  EXPECT_EQ(rig.exists(head.substr(0, 126)), NOT_FOUND);
}

TEST_P(SearchRules, NearbyModeAndUnknownModesFindNothing) {
  EngineRig rig(write_dictionary(GetParam(), {entry("Acat", "1")}));
  for (const int mode : {MODE_NEARBY, 2, 3, 4, 8, -1}) {
    // The result is filled beforehand, so an empty headword afterwards proves that the call
    // cleared it. "Acat" is stored, so the miss can come only from the mode.
    LookupResult r{"x", 1, "y"};
    EXPECT_EQ(rig.engine.lookup_entry("Acat", &r, 1, mode), NOT_FOUND) << mode;
    EXPECT_EQ(r.headword, "") << mode;
  }
}

// Test names must be unique within the suite, and every writer other than hand_made is named
// "Compiler" here, so a further writer needs a name of its own.
INSTANTIATE_TEST_SUITE_P(Writers, SearchRules, ::testing::ValuesIn(all_writers()),
                         [](const auto& writer) { return std::string(writer.param == Writer::hand_made ? "HandMade" : "Compiler"); });

}  // namespace
}  // namespace quilmar::dictionary::testing
