// Collecting a word's meaning numbers and fetching its meanings, on dictionaries built
// from a few entries.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "builder/builder.h"
#include "lookup_rules/look_up.h"
#include "lookup_rules/result_collection.h"
#include "lookup_rules/word_language.h"
#include "support/temp_dir.h"

namespace quilmar::lookup_rules {
namespace {

class Collection : public ::testing::Test {
 protected:
  void open(const std::vector<std::string>& entries) {
    const builder::BuildResult result = builder::build_dictionary(entries);
    ASSERT_TRUE(result.ok()) << result.error;
    // A file of its own per test: ctest runs the tests of this fixture side by side.
    file_ = std::make_unique<test_support::TempFile>(result.bytes);
    ASSERT_EQ(engine_.open_dictionary(file_->path()), 0);
  }
  std::unique_ptr<test_support::TempFile> file_;
  dictionary::DictionaryEngine engine_;
};

TEST_F(Collection, ContinuationAddsEachIncrementOnce) {
  open({"Acat\x13" "100+3+0+2", "Acats\x13" "105+1", "100\x13" "cat+0\x13" "chat+0\x13" "gato+0\x13" "Katze+0\x13" "gatto+0"});
  EXPECT_EQ(collect_meaning_numbers(engine_, "Acat"), (std::vector<std::int32_t>{100, 103, 105, 106}));
  EXPECT_EQ(collect_meaning_numbers(engine_, "Acat", 2), (std::vector<std::int32_t>{105, 106}));
  EXPECT_TRUE(collect_meaning_numbers(engine_, "Adog").empty());
}

// casa is Spanish and Italian, maison French, house English.
TEST_F(Collection, AWordsLanguageIsThePreferredOneElseTheFirstThatHasIt) {
  open({"Ahouse\x13" "1", "Bmaison\x13" "1", "Ccasa\x13" "1", "Ecasa\x13" "1",
        "1\x13" "house+0\x13" "maison+0\x13" "casa+0\x13" "Haus+0\x13" "casa+0"});
  EXPECT_EQ(word_language(engine_, "maison", 0, 5), 1);
  EXPECT_EQ(word_language(engine_, "house", 0, 5), 0);
  EXPECT_EQ(word_language(engine_, "casa", 0, 5), 2);
  EXPECT_EQ(word_language(engine_, "casa", 4, 5), 4);  // the preferred one has it too
  EXPECT_EQ(word_language(engine_, "houses", 1, 5), 0);  // the plural rule finds house
  EXPECT_EQ(word_language(engine_, "casa", 0, 2), std::nullopt);  // only two languages
  EXPECT_EQ(word_language(engine_, "chien", 0, 5), std::nullopt);
  EXPECT_EQ(word_language(engine_, "", 0, 5), std::nullopt);
}

TEST_F(Collection, ShortKeysCollectAtMost24AndOthers80) {
  std::string many = "0";
  for (int i = 1; i < 100; ++i) many += "+1";
  open({"Ax\x13" + many, "Axy\x13" + many});
  EXPECT_EQ(collect_meaning_numbers(engine_, "Ax").size(), 24u);
  EXPECT_EQ(collect_meaning_numbers(engine_, "Axy").size(), 80u);
  EXPECT_EQ(result_limit("Ax"), 24u);
  EXPECT_EQ(result_limit("Axy"), 80u);
}

TEST_F(Collection, MeaningRowsAndNotesInThePromptLanguage) {
  open({"7\x13" "cat+2\x13" "chat+05\x13" "gato+0\x13" "Katze+12\x13" "gatto+2", "P2\x13noun", "Q2\x13nom",
        "S12\x13" "Femininum", "8\x13" "short+0\x13" "court+2"});
  const auto english = fetch_meaning(engine_, 7, 0);
  ASSERT_TRUE(english);
  EXPECT_EQ(english->fields, 5u);
  EXPECT_EQ(english->rows[0].line(), "cat  noun");
  EXPECT_EQ(english->rows[1].line(), "chat");   // "05" counts as no note
  EXPECT_EQ(english->rows[3].line(), "Katze");  // no English text for note 12
  const auto german = fetch_meaning(engine_, 7, 3);
  ASSERT_TRUE(german);
  EXPECT_EQ(german->rows[3].line(), "Katze  Femininum");
  EXPECT_EQ(german->rows[0].line(), "cat");
  const auto two_fields = fetch_meaning(engine_, 8, 1);
  ASSERT_TRUE(two_fields);
  EXPECT_EQ(two_fields->fields, 2u);
  EXPECT_EQ(two_fields->rows[1].line(), "court  nom");
  EXPECT_EQ(two_fields->rows[2].line(), "");
  EXPECT_FALSE(fetch_meaning(engine_, 9, 0));
}

// The one call a front end makes: the word as typed in, its meanings in order out.
TEST_F(Collection, LookUpWordCleansCollectsAndFetchesInOrder) {
  open({"Acat\x13" "3+1+5", "Bchat\x13" "4", "3\x13" "cat+2\x13" "chat+0\x13" "gato+0\x13" "Katze+0\x13" "gatto+0",
        "4\x13" "cat+0\x13" "chat+0\x13" "gata+0\x13" "Kater+0\x13" "gatta+0", "P2\x13noun"});
  const std::vector<Meaning> cats = look_up_word(engine_, 0, "  12 cat \r\n", 0);
  ASSERT_EQ(cats.size(), 2u);  // meaning 9 has no entry and is left out
  EXPECT_EQ(cats[0].number, 3);
  EXPECT_EQ(cats[0].rows[0].line(), "cat  noun");
  EXPECT_EQ(cats[1].number, 4);
  EXPECT_EQ(cats[1].rows[3].translation, "Kater");
  EXPECT_EQ(look_up_word(engine_, 1, "chat", 0).size(), 1u);
  EXPECT_TRUE(look_up_word(engine_, 1, "cat", 0).empty());  // not a French word
  EXPECT_TRUE(look_up_word(engine_, 0, "...", 0).empty());  // cleans to nothing
}

}  // namespace
}  // namespace quilmar::lookup_rules
