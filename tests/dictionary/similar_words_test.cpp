// Suggestions by similarity: the edit distance with swaps, the ranking of the headword
// table, and the engine's listing of a language's headwords from the dictionary itself.
#include <gtest/gtest.h>

#include <string>

#include "dictionaries.h"
#include "dictionary/dictionary.h"
#include "dictionary/edit_distance.h"
#include "dictionary/similar_words.h"
#include "engine_rig.h"

namespace quilmar::dictionary::testing {
namespace {

using Words = std::vector<std::string>;

TEST(EditDistance, CountsInsertionsDeletionsSubstitutionsAndSwaps) {
  struct Case {
    std::string a;
    std::string b;
    int limit;
    int distance;
  };
  for (const Case& c : {
           Case{"receive", "receive", 2, 0},
           Case{"recieve", "receive", 2, 1},   // two neighbours swapped: one edit
           Case{"maisn", "maison", 2, 1},      // one left out
           Case{"hauses", "haus", 2, 2},       // two too many
           Case{"house", "mouse", 2, 1},
           Case{"ab", "ba", 2, 1},
           Case{"abc", "ca", 3, 3},            // a swap is not edited again (no "ac" then "ca")
           Case{"", "abc", 3, 3},
           Case{"abc", "", 2, 3},              // over the limit: limit + 1
           Case{"kitten", "sitting", 3, 3},
           Case{"kitten", "sitting", 2, 3},
           Case{"abcdef", "badcfe", 3, 3},     // three swaps
           Case{"abcdef", "ghijkl", 2, 3},     // cut short, reported as limit + 1
           Case{"xyz", "xyz", 0, 0},
           Case{"xyz", "xya", 0, 1},
           Case{std::string(100, 'a'), std::string(99, 'a') + "b", 2, 1},  // longer than the stack rows
       }) {
    EXPECT_EQ(bounded_edit_distance(c.a, c.b, c.limit), c.distance) << c.a << " / " << c.b << " limit " << c.limit;
    EXPECT_EQ(bounded_edit_distance(c.b, c.a, c.limit), c.distance) << c.b << " / " << c.a << " limit " << c.limit;
    EXPECT_EQ(EditDistanceFrom(c.a).bounded(c.b, c.limit), c.distance) << c.a << " / " << c.b << " limit " << c.limit;
    EXPECT_EQ(EditDistanceFrom(c.b).bounded(c.a, c.limit), c.distance) << c.b << " / " << c.a << " limit " << c.limit;
  }
}

// Every pair of short texts over three letters (all the ways swaps, repeats and gaps can
// meet), and texts at the edge of one machine word: the bit vectors give the rows' answer.
TEST(EditDistance, OneTextAgainstManyGivesTheDistanceOfTheRows) {
  std::vector<std::string> texts = {""};
  for (std::size_t begin = 0, end = 1; end - begin < 200; begin = end, end = texts.size()) {
    for (std::size_t i = begin; i < end; ++i)
      for (const char c : {'a', 'b', 'c'}) texts.push_back(texts[i] + c);
  }
  for (const std::string& a : texts) {
    const EditDistanceFrom from_a(a);
    for (const std::string& b : texts)
      for (const int limit : {0, 1, 2, 3}) {
        const int distance = bounded_edit_distance(a, b, limit);
        ASSERT_EQ(from_a.bounded(b, limit), distance) << a << " / " << b << " limit " << limit;
        // The byte sets never turn away a text within the limit.
        if (distance <= limit) {
          ASSERT_TRUE(byte_sets_allow(byte_set(a), byte_set(b), limit)) << a << " / " << b;
        }
      }
  }
  const std::string word(64, 'x');
  for (const std::string& b : {std::string(63, 'x'), std::string(62, 'x') + "yx", std::string(63, 'x') + "yz",
                               "y" + std::string(63, 'x'), std::string(65, 'x'), std::string(32, 'x') + "yx" + std::string(30, 'x')})
    for (const std::string& a : {word, word + "x", word.substr(1)})
      for (const int limit : {1, 2})
        EXPECT_EQ(EditDistanceFrom(a).bounded(b, limit), bounded_edit_distance(a, b, limit))
            << a.size() << " / " << b << " limit " << limit;
}

Words words_of(const std::vector<Suggestion>& suggestions) {
  Words words;
  for (const Suggestion& s : suggestions) words.push_back(s.word);
  return words;
}

TEST(HeadwordTable, RanksByEditsThenLengthThenMeaningsThenText) {
  // CP437: 0x84 is a-umlaut, 0x82 e-acute.
  const HeadwordTable table({{"receive", 1}, {"relieve", 3}, {"deceive", 1}, {"believe", 2}, {"recipe", 1},
                             {"Haus", 2}, {"H\x84user", 1}, {"Hase", 3}, {"Hausbrief", 1}, {"maison", 1},
                             {"main", 1}, {"mais", 4}, {"mai", 1}, {"caf\x82", 1}, {"cafe", 1}, {"house", 1}});
  struct Case {
    std::string word;
    std::size_t limit;
    Words expected;
  };
  for (const Case& c : {
           // A swap and a substitution are one edit each: relieve, with more meanings,
           // before receive; then two edits, the shorter recipe first.
           Case{"recieve", 5, {"relieve", "receive", "recipe", "believe", "deceive"}},
           // Folded text: Häuser is one edit from "hauses"; then Hase (more meanings),
           // Haus, and the longer house.
           Case{"Hauses", 5, {"H\x84user", "Hase", "Haus", "house"}},
           // One edit each: the shorter first, then by meanings; two edits after.
           Case{"maisn", 5, {"mais", "main", "maison", "mai"}},
           Case{"maisn", 2, {"mais", "main"}},
           // Folding makes café and cafe equal; they stay two headwords.
           Case{"CAFE", 5, {"cafe", "caf\x82", "Hase"}},
           Case{"zzzzzz", 5, {}},
           Case{"recieve", 0, {}},
       }) {
    EXPECT_EQ(words_of(table.closest(c.word, c.limit)), c.expected) << c.word;
  }
  EXPECT_EQ(table.closest("recieve", 1).at(0).distance, 1);
}

TEST(HeadwordTable, TakesEachWordOnceWithItsMeaningsAddedUp) {
  // Homographs follow each other in the dictionary's order.
  const HeadwordTable table({{"bank", 1}, {"bank", 2}, {"bark", 2}, {"", 9}});
  EXPECT_EQ(table.size(), 2u);
  // bank (3 meanings) before bark (2) at one edit each.
  const std::vector<Suggestion> found = table.closest("bans");
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0].word, "bank");
  EXPECT_EQ(found[0].meanings, 3);
  EXPECT_EQ(HeadwordTable().closest("bank").size(), 0u);
}

// English words (one with a homograph and one with three meanings), a German one, and
// entries of other namespaces that must not be listed.
std::vector<std::string> suggestion_entries() {
  std::vector<std::string> e;
  for (const char* w : {"Areceive", "Arecipe", "Arecent", "Adeceive", "Abelieve", "Ahouse", "Amouse", "Ahorse"})
    e.push_back(entry(w, "1"));
  e.push_back(entry("Ahose", "1+1+1"));  // three meanings
  e.push_back(entry("Amose", "2"));
  e.push_back(entry("Amose", "3"));      // a homograph: two meanings in all
  for (const char* w : {"DHaus", "DHase", "DH\x84user"}) e.push_back(entry(w, "4"));
  e.push_back(entry("Breceive", "5"));
  e.push_back(entry("5", "house+0\x13maison+0\x13" "casa+0\x13Haus+0\x13" "casa+0"));
  e.push_back(entry("P1", "noun"));
  return e;
}

class SimilarWords : public ::testing::TestWithParam<Writer> {
 protected:
  void SetUp() override {
    rig = std::make_unique<EngineRig>(write_dictionary(GetParam(), suggestion_entries()));
    ASSERT_EQ(rig->code, FOUND);
  }
  Words similar(std::string_view key) { return words_of(rig->engine.similar_words(key)); }
  std::unique_ptr<EngineRig> rig;
};

TEST_P(SimilarWords, OfferTheClosestHeadwordsOfTheKeysLanguage) {
  // recent is three edits away.
  EXPECT_EQ(similar("Arecieve"), (Words{"receive", "recipe", "believe", "deceive"}));
  // hose has three meanings, mose two, the others one: the commoner first among equals.
  EXPECT_EQ(similar("Ahoxe"), (Words{"hose", "mose", "horse", "house"}));
  EXPECT_EQ(similar("DHauses"), (Words{"H\x84user", "Hase", "Haus"}));
  // The letter chooses the language; a lower-case letter names the same one.
  EXPECT_EQ(similar("Brecieve"), (Words{"receive"}));
  EXPECT_EQ(similar("arecieve"), (Words{"receive", "recipe", "believe", "deceive"}));
  EXPECT_EQ(similar("Drecieve"), (Words{}));
  // Numbered entries, notes and other letters have no suggestions.
  for (const char* key : {"P2", "55", "Zhouse", "A", ""}) EXPECT_EQ(similar(key), Words{}) << key;
}

TEST_P(SimilarWords, AreListedOnceAndForgottenWhenTheDictionaryCloses) {
  EXPECT_EQ(similar("Arecieve").front(), "receive");
  // The search state of the listing does not disturb the look-ups that follow.
  EXPECT_EQ(rig->lookup("Ahose").number, 1);
  EXPECT_EQ(rig->lookup("5", MODE_NUMBER).text, "house+0\x13maison+0\x13" "casa+0\x13Haus+0\x13" "casa+0");
  EXPECT_EQ(similar("Arecieve").front(), "receive");
  ASSERT_EQ(rig->engine.close_dictionary(), 0);
  EXPECT_EQ(similar("Arecieve"), Words{});
  // Another dictionary opened in its place is listed afresh.
  TempFile other(write_dictionary(GetParam(), {entry("Arecieved", "1")}));
  ASSERT_EQ(rig->engine.open_dictionary(other.path()), FOUND);
  EXPECT_EQ(similar("Arecieve"), Words{"recieved"});
}

INSTANTIATE_TEST_SUITE_P(Writers, SimilarWords, ::testing::ValuesIn(all_writers()),
                         [](const auto& writer) { return std::string(writer.param == Writer::hand_made ? "HandMade" : "Compiler"); });

}  // namespace
}  // namespace quilmar::dictionary::testing
