// Nearby keys: the window of ten keys collected around a word (five at or after it and
// those before), where the walk starts, the case filter of the two passes, repeats; and
// the list functions: language filter, merge order, repeats, the cut of a chosen word.
#include <gtest/gtest.h>

#include <string>

#include "dictionaries.h"
#include "dictionary/dictionary.h"
#include "dictionary/nearby_list.h"
#include "engine_rig.h"

namespace quilmar::dictionary::testing {
namespace {

using Keys = std::vector<std::string>;

// Language A: "Aca" + b..z in one leaf, a few other words, capitalised words, and the
// next language.
std::vector<std::string> nearby_entries() {
  std::vector<std::string> e;
  for (char c = 'b'; c <= 'z'; ++c) e.push_back(entry(std::string("Aca") + c, "1"));
  for (const char* w : {"Adog", "Aegg", "Afig", "Agnu", "Ahen", "Aivy", "Ajam", "Akoi"}) e.push_back(entry(w, "2"));
  for (const char* w : {"ABerlin", "AParis", "ARome"}) e.push_back(entry(w, "3"));
  for (const char* w : {"Bapfel", "Bbaum", "Bdach", "Beis", "Bfeld", "Bgras", "Bhaus", "Binsel", "Bjahr", "Bkatze"})
    e.push_back(entry(w, "4"));
  e.push_back(entry("Acak", "5"));  // a homograph of Acak, next to it in the stream
  return e;
}

class Nearby : public ::testing::TestWithParam<Writer> {
 protected:
  void SetUp() override { rig = std::make_unique<EngineRig>(write_dictionary(GetParam(), nearby_entries())); }
  Keys collect(std::string_view key, int expected_code) {
    EXPECT_EQ(rig->engine.collect_nearby(key), expected_code) << key;
    return rig->engine.nearby_keys();
  }
  std::unique_ptr<EngineRig> rig;
};

TEST_P(Nearby, WordInTheMiddleGetsFiveBeforeAndFiveAfter) {
  // "acamz" sorts between Acam and Acan; homographs of Acak are collected once.
  EXPECT_EQ(collect("acamz", FOUND),
            (Keys{"Acai", "Acaj", "Acak", "Acal", "Acam", "Acan", "Acao", "Acap", "Acaq", "Acar"}));
}

TEST_P(Nearby, WordBeforeEveryKeyOfItsRecordGetsTheTenAfter) {
  // The record before "Ac" is not read.
  EXPECT_EQ(collect("acaa", FOUND),
            (Keys{"Acab", "Acac", "Acad", "Acae", "Acaf", "Acag", "Acah", "Acai", "Acaj", "Acak"}));
  // A word before every key of the dictionary.
  EXPECT_EQ(collect("aaaa", FOUND),
            (Keys{"Acab", "Acac", "Acad", "Acae", "Acaf", "Acag", "Acah", "Acai", "Acaj", "Acak"}));
}

TEST_P(Nearby, WordAfterTheLastKeyOfItsLanguageReachesTheNextLanguage) {
  // The last lower-case record "Ak" is followed in the file by "AP", also below the
  // word, so it is not the one before the word's place: only language B is collected,
  // and none of it is of the word's language.
  const Keys keys = collect("azzz", FOUND);
  EXPECT_EQ(keys, (Keys{"Bapfel", "Bbaum", "Bdach", "Beis", "Bfeld", "Bgras", "Bhaus", "Binsel", "Bjahr", "Bkatze"}));
  int width = 24;
  EXPECT_EQ(keys_of_language(keys, 'a', true, width), Keys{});
  // The record just before the word's place is read when the next one is above it:
  // "Ak" before "al", followed by "AP".
  EXPECT_EQ(collect("alz", FOUND), (Keys{"Akoi", "Bapfel", "Bbaum", "Bdach", "Beis", "Bfeld", "Bgras", "Bhaus",
                                         "Binsel", "Bjahr"}));
  // Past the last key of the last language: the window is what there is.
  EXPECT_EQ(collect("bzzz", NOT_FOUND), (Keys{"Bkatze"}));
}

TEST_P(Nearby, PassesKeepToTheCaseOfTheWordsFirstLetter) {
  // Upper-case pass: only records whose second character is upper case. "AB" is passed
  // over: the record after it in the file ("Ac") is below the word as well.
  EXPECT_EQ(collect("AMADRID", NOT_FOUND), (Keys{"AParis", "ARome"}));
  EXPECT_EQ(collect("ACAIRO", NOT_FOUND), (Keys{"AParis", "ARome"}));
  EXPECT_EQ(collect("AAACHEN", NOT_FOUND), (Keys{"ABerlin", "AParis", "ARome"}));
  // Lower-case pass: never the capitalised words.
  for (const std::string& k : collect("ao", FOUND)) EXPECT_FALSE(k[1] >= 'A' && k[1] <= 'Z') << k;
}

TEST_P(Nearby, NoDictionaryOpenCollectsNothing) {
  rig->engine.close_dictionary();
  EXPECT_EQ(collect("acat", NOT_FOUND), Keys{});
}

INSTANTIATE_TEST_SUITE_P(Writers, Nearby, ::testing::ValuesIn(all_writers()),
                         [](const auto& writer) { return std::string(writer.param == Writer::hand_made ? "HandMade" : "Compiler"); });

TEST(NearbyList, SortsFirstComparesThroughUpperCaseAndGivesTiesToTheSecond) {
  struct Case {
    const char* p;
    const char* q;
    bool q_first;
  };
  for (const Case& c : {Case{"abc", "abd", false}, Case{"abd", "abc", true}, Case{"abc", "ABC", true},
                        Case{"ab", "abc", true}, Case{"abc", "ab", true}, Case{"Abc", "abd", false},
                        Case{"\x82t\x82", "f", true}, Case{"e", "\x82", false}, Case{"", "a", true}}) {
    EXPECT_EQ(sorts_first(c.p, c.q), c.q_first) << c.p << " / " << c.q;
  }
}

TEST(NearbyList, KeysOfLanguageFiltersPadsAndWidens) {
  const Keys keys = {"Bdog", "Acat", "aowl", "A" + std::string(30, 'x'), "Cxy"};
  int width = 24;
  EXPECT_EQ(keys_of_language(keys, 'A', true, width),
            (Keys{"Acat               ", "aowl", "A" + std::string(30, 'x')}));
  EXPECT_EQ(width, 31);
  width = 24;
  EXPECT_EQ(keys_of_language(keys, 'a', false, width), (Keys{"Acat", "aowl", "A" + std::string(30, 'x')}));
  // A first key of 19 characters stays, one of 20 is not padded.
  width = 0;
  EXPECT_EQ(keys_of_language({"A" + std::string(18, 'y')}, 'A', true, width)[0].size(), 19u);
  EXPECT_EQ(keys_of_language({"A" + std::string(19, 'y')}, 'A', true, width)[0].size(), 20u);
  EXPECT_EQ(width, 20);
  EXPECT_EQ(keys_of_language({"Bdog"}, 'A', true, width), Keys{});
}

TEST(NearbyList, MergeTakesTheUpperHeadWhenItSortsFirst) {
  EXPECT_EQ(merge_nearby_lists({"Aapple", "Acat"}, {"ABerlin", "AParis"}), (Keys{"apple", "Berlin", "cat", "Paris"}));
  EXPECT_EQ(merge_nearby_lists({}, {"ABerlin"}), (Keys{"Berlin"}));
  EXPECT_EQ(merge_nearby_lists({"Acat"}, {}), (Keys{"cat"}));
}

TEST(NearbyList, MergeListsEachWordOnce) {
  const std::string padded = "A5" + std::string(17, ' ');
  struct Case {
    Keys lower;
    Keys upper;
    Keys merged;
  };
  for (const Case& c : {
           // Keys without case (digits) come from both passes.
           Case{{"A5", "A7"}, {"A5", "A7"}, {"5", "7"}},
           // The blank-filled first key of the lower-case pass is the same word; its
           // place keeps the blanks, which widen the list.
           Case{{padded, "A7"}, {"A5", "A7"}, {padded.substr(1), "7"}},
           // A word whose initial has no case ("(house)") gets keys of both cases from
           // both passes; sorts_first puts a key after a longer one it begins, so the
           // repeats do not follow each other.
           Case{{"AAfrica", "AAfrican"},
                {"AAfrica", "AAfrican", "AAlgiers"},
                {"Africa", "African", "Algiers"}},
       }) {
    EXPECT_EQ(merge_nearby_lists(c.lower, c.upper), c.merged);
  }
}

TEST(NearbyList, ChosenWordIsCutToTheInputField) {
  const std::string forty = std::string(40, 'a');
  struct Case {
    std::string chosen;
    std::string cut;
  };
  for (const Case& c : {Case{"cat                ", "cat"}, Case{"cat food", "cat food"},
                        Case{forty + " " + std::string(9, 'b'), forty},
                        Case{std::string(50, 'c'), std::string(47, 'c')},
                        Case{std::string(46, 'd') + " ", std::string(46, 'd')},
                        Case{"e " + std::string(44, 'e'), "e " + std::string(44, 'e')},
                        Case{"f " + std::string(45, 'f'), "f"}}) {
    EXPECT_EQ(cut_chosen_word(c.chosen), c.cut) << c.chosen;
  }
}

}  // namespace
}  // namespace quilmar::dictionary::testing
