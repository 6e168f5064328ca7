// The typed word's own meanings come first, before its other forms and the longer
// entries that begin with it, whatever sorts before it in the file and however many
// results the 24/80 cut leaves: on a small dictionary of the cases that went wrong, and
// on the bundled dictionary.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "builder/builder.h"
#include "lookup_rules/keys.h"
#include "lookup_rules/look_up.h"
#include "lookup_rules/result_collection.h"
#include "lookup_rules/result_order.h"
#include "support/temp_dir.h"
#include "text/codepage.h"

namespace quilmar::lookup_rules {
namespace {

using Numbers = std::vector<std::int32_t>;

TEST(MatchRank, FromTheWordItselfToTheLongerEntries) {
  struct Case {
    const char* headword;
    const char* typed;
    MatchRank rank;
  };
  const Case cases[] = {
      {"\x85", "\x85", MatchRank::same},                       // à for à
      {"ciudad", "ciudad", MatchRank::same},
      {"Essen", "essen", MatchRank::other_case},
      {"essen", "Essen", MatchRank::other_case},
      {"\x85", "a", MatchRank::same_folded},                   // à for a
      {"a", "\x85", MatchRank::same_folded},
      {"Schl\x84" "fen", "schlafen", MatchRank::same_folded},  // Schläfen
      {"O'Neil", "o neil", MatchRank::same_folded},
      {"cats", "cat", MatchRank::other_form},
      {"cat", "cats", MatchRank::other_form},
      {"cities", "city", MatchRank::other_form},
      {"\x85 bord", "\x85", MatchRank::longer},                // à bord
      {"Ciudad de M\x82xico", "ciudad", MatchRank::longer},
      {"eau b\x82nite", "eau", MatchRank::longer},
      {"cats and dogs", "cat", MatchRank::longer},
      {"ice cream", "ice cream", MatchRank::same},
      {"ice creams", "ice cream", MatchRank::other_form},
  };
  for (const Case& c : cases) EXPECT_EQ(match_rank(c.headword, c.typed), c.rank) << c.headword << " / " << c.typed;
}

// A numbered entry whose rows are its number in every language.
std::string meaning(int number) {
  const std::string n = std::to_string(number);
  return n + "\x13" + n + "+0\x13" + n + "+0\x13" + n + "+0\x13" + n + "+0\x13" + n + "+0";
}

std::string word(std::string_view key, int number) { return std::string(key) + "\x13" + std::to_string(number); }

// The words of the cases below, each meaning numbered for what it stands for.
std::vector<std::string> fixture_entries() {
  std::vector<std::string> e = {
      word("Cciudad", 1), word("CCiudad de M\x82xico", 2), word("CCiudad del Vaticano", 3), word("Cciudades", 1),
      word("Beau", 10), word("Beau b\x82nite", 11), word("Beau de mer", 12),
      word("Dschlafen", 20), word("DSchl\x84" "fe", 21), word("DSchl\x84" "fen", 21),
      word("DEssen", 30), word("Dessen", 31),
      word("Acat", 40), word("Acat food", 41), word("Acats", 42),
      word("B\x85", 50), word("Ba priori", 51), word("Bou", 60), word("Bo\x97", 61),
  };
  // More phrases than 24 and 80 results hold, all of them sorting before the word.
  for (int i = 0; i < 30; ++i) e.push_back(word("B\x85 " + std::string(1, static_cast<char>('a' + i % 26)) + std::to_string(i), 100 + i));
  for (int i = 0; i < 90; ++i) e.push_back(word("Bou " + std::to_string(1000 + i), 200 + i));
  std::vector<int> numbers = {1, 2, 3, 10, 11, 12, 20, 21, 30, 31, 40, 41, 42, 50, 51, 60, 61};
  for (int i = 0; i < 30; ++i) numbers.push_back(100 + i);
  for (int i = 0; i < 90; ++i) numbers.push_back(200 + i);
  for (int n : numbers) e.push_back(meaning(n));
  return e;
}

class ExactWordFirst : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    const builder::BuildResult built = builder::build_dictionary(fixture_entries());
    ASSERT_TRUE(built.ok()) << built.error;
    file_ = new test_support::TempFile(built.bytes);
  }
  static void TearDownTestSuite() {
    delete file_;
    file_ = nullptr;
  }
  void SetUp() override { ASSERT_EQ(engine_.open_dictionary(file_->path()), 0); }
  static test_support::TempFile* file_;
  dictionary::DictionaryEngine engine_;
};
test_support::TempFile* ExactWordFirst::file_ = nullptr;

TEST_F(ExactWordFirst, TheWordThenItsFormsThenTheLongerEntries) {
  struct Case {
    int language;
    const char* typed;
    Numbers first;  // the first results, in order
  };
  const Case cases[] = {
      {2, "ciudad", {1, 2, 3}},                 // city, then Mexico City, Vatican City
      {2, "Ciudad", {1, 2, 3}},                 // capitalised at the start of a sentence
      {1, "eau", {10, 11, 12}},                 // water, then holy water, sea water
      {3, "schlafen", {20, 21}},                // sleep, then temples (Schläfen)
      {3, "Essen", {30, 31}},                   // the noun as typed, then the verb
      {3, "essen", {31, 30}},
      {0, "cat", {40, 42, 41}},                 // cat, its plural cats, then cat food
      {1, "\x85", {50, 51}},                    // à, then a priori and the phrases
      {1, "a", {50, 51}},                       // typed without the accent: à is the word once folded
      {1, "o\x97", {61, 60}},                   // où before ou and the 90 phrases
      {1, "ou", {60, 61}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    const Numbers numbers = collect_meaning_numbers(engine_, word_key(c.language, c.typed));
    ASSERT_GE(numbers.size(), c.first.size());
    EXPECT_EQ(Numbers(numbers.begin(), numbers.begin() + static_cast<std::ptrdiff_t>(c.first.size())), c.first);
  }
}

TEST_F(ExactWordFirst, TheCutComesAfterTheOrder) {
  // à: 32 matches sort before or beside it; 24 results for a one-letter word, à first.
  const Numbers a = collect_meaning_numbers(engine_, word_key(1, "\x85"));
  ASSERT_EQ(a.size(), SHORT_KEY_RESULTS);
  EXPECT_EQ(a.front(), 50);
  // où: 90 phrases of ou; 80 results, où first and ou second.
  const Numbers ou = collect_meaning_numbers(engine_, word_key(1, "o\x97"));
  ASSERT_EQ(ou.size(), RESULT_PLACES);
  EXPECT_EQ(ou[0], 61);
  EXPECT_EQ(ou[1], 60);
}

// The compiler's part: of two records that differ only in the case of their second
// character, the lower-case one comes first in the file, so the engine's own index order
// already finds ciudad before Ciudad de México and schlafen before Schläfe.
TEST_F(ExactWordFirst, TheCompilerPutsLowerCaseWordsFirstInIndexOrder) {
  const std::pair<const char*, const char*> cases[] = {{"Cciudad", "Cciudad"}, {"Dschlafen", "Dschlafen"},
                                                       {"Dessen", "Dessen"}, {"DEssen", "Dessen"}};
  for (const auto& [key, first] : cases) {
    dictionary::LookupResult record;
    ASSERT_EQ(engine_.lookup_entry(key, &record, 1, dictionary::MODE_WORD), dictionary::FOUND) << key;
    EXPECT_EQ(record.headword, first) << key;
  }
}

// The bundled dictionary: the typed word's own row leads its first result.
TEST(ExactWordFirstBundled, TheFirstResultIsTheWordItself) {
  dictionary::DictionaryEngine engine;
  ASSERT_EQ(engine.open_dictionary(QUILMAR_BUNDLED_DICTIONARY), 0);
  struct Case {
    int language;
    const char* typed;
    const char* row;  // the first result's row in the word's language
  };
  const Case cases[] = {
      {2, "ciudad", "ciudad"},     {2, "Ciudad", "ciudad"}, {4, "città", "città"}, {3, "schlafen", "schlafen"},
      {1, "à", "à"},               {0, "city", "city"},     {3, "Stadt", "Stadt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    const std::vector<Meaning> meanings = look_up_word(engine, c.language, *text::utf8_to_cp437(c.typed), 0);
    ASSERT_FALSE(meanings.empty());
    EXPECT_EQ(meanings.front().rows[static_cast<std::size_t>(c.language)].translation, *text::utf8_to_cp437(c.row));
  }
  // "à" has about as many matches as 24 results hold ("a priori" and "à bord" among them):
  // the cut keeps it first either way.
  const std::vector<Meaning> a = look_up_word(engine, 1, "\x85", 0);
  EXPECT_GE(a.size(), SHORT_KEY_RESULTS - 4);
  EXPECT_LE(a.size(), SHORT_KEY_RESULTS);
}

}  // namespace
}  // namespace quilmar::lookup_rules
