// The look-up program's rules as the tools apply them.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "builder/builder.h"
#include "support/temp_dir.h"
#include "tools/meaning_lookup.h"
#include "tools/meaning_memo.h"

namespace quilmar::tools {
namespace {

TEST(CleanTypedWord, StripsLikeTheLookUpProgram) {
  // Leading characters go until one that can begin a word, and a hyphen can. At the end white
  // space goes but a quote stays, so 'cat' keeps its last one. The code page byte 0x82 counts as a
  // letter.
  const std::pair<const char*, const char*> cases[] = {
      {"house", "house"},     {"  house \t\r\n", "house"}, {"12 cats", "cats"},   {"'cat'", "cat'"},
      {"~!@#$%^&*_+|][{}<>?/\"',.;:=x", "x"},               {"-cat", "-cat"},      {"...", ""},
      {"", ""},               {"caf\x82", "caf\x82"},      {"O'Neil", "O'Neil"},
  };
  for (const auto& [typed, cleaned] : cases) EXPECT_EQ(clean_typed_word(typed), cleaned) << typed;
}

class MeaningNumbers : public ::testing::Test {
 protected:
  // Compiles the entries in memory and opens them from a file. A failed ASSERT leaves only this
  // helper, not the test that called it.
  void open(const std::vector<std::string>& entries) {
    const builder::BuildResult result = builder::build_dictionary(entries);
    ASSERT_TRUE(result.ok()) << result.error;
    // A file of its own per test: ctest runs the tests of this fixture side by side.
    file_ = std::make_unique<test_support::TempFile>(result.bytes);
    ASSERT_EQ(engine_.open_dictionary(file_->path()), 0);
  }
  // Declared before the engine and so destroyed after it: the file object outlives the engine that
  // opened it.
  std::unique_ptr<test_support::TempFile> file_;
  dictionary::DictionaryEngine engine_;
};

TEST_F(MeaningNumbers, ContinuationAddsEachIncrementOnce) {
  // Each number after the first is a step up from the one before: Acat gives 100, 103, 103, 105,
  // and Acats, which the key also begins, adds 105 and 106. Repeats are dropped.
  open({"Acat\x13" "100+3+0+2", "Acats\x13" "105+1", "100\x13" "cat+0\x13" "chat+0\x13" "gato+0\x13" "Katze+0\x13" "gatto+0"});
  EXPECT_EQ(collect_meaning_numbers(engine_, "Acat"), (std::vector<std::int32_t>{100, 103, 105, 106}));
  EXPECT_TRUE(collect_meaning_numbers(engine_, "Adog").empty());
}

TEST_F(MeaningNumbers, ShortKeysCollectAtMost24AndOthers80) {
  // The text 0+1+1... stands for the hundred meanings 0 to 99, more than either limit.
  std::string many = "0";
  for (int i = 1; i < 100; ++i) many += "+1";
  open({"Ax\x13" + many, "Axy\x13" + many});
  EXPECT_EQ(collect_meaning_numbers(engine_, "Ax").size(), 24u);
  EXPECT_EQ(collect_meaning_numbers(engine_, "Axy").size(), 80u);
}

TEST_F(MeaningNumbers, MeaningRowsAndNotesInThePromptLanguage) {
  // The number after each plus is a note, looked up under a letter for the prompt language: P for
  // English, Q for French, S for German. With German prompts cat would need S2, which is absent,
  // so its row has no note.
  open({"7\x13" "cat+2\x13" "chat+05\x13" "gato+0\x13" "Katze+12\x13" "gatto+2", "P2\x13noun", "Q2\x13nom", "S12\x13" "Femininum"});
  const auto english = fetch_meaning(engine_, 7, 0);
  ASSERT_TRUE(english);
  EXPECT_EQ(english->rows[0].line(), "cat  noun");
  EXPECT_EQ(english->rows[1].line(), "chat");  // "05" counts as no note
  EXPECT_EQ(english->rows[3].line(), "Katze");  // no English text for note 12
  const auto german = fetch_meaning(engine_, 7, 3);
  ASSERT_TRUE(german);
  EXPECT_EQ(german->rows[3].line(), "Katze  Femininum");
  EXPECT_EQ(german->rows[0].line(), "cat");
  EXPECT_FALSE(fetch_meaning(engine_, 8, 0));
}

TEST_F(MeaningNumbers, MemoKeepsEachMeaningPerPromptLanguageInUtf8) {
  open({"7\x13" "caf\x82+2\x13" "chat+0\x13" "gato+0\x13" "Katze+12\x13" "gatto+2", "P2\x13noun", "S12\x13" "Femininum"});
  MeaningMemo memo;
  const auto english = memo.rows(engine_, 7, 0);
  ASSERT_TRUE(english);
  EXPECT_EQ(english->translation(0), "café");
  EXPECT_EQ(english->note(0), "noun");
  EXPECT_EQ(english->translation(3), "Katze");
  EXPECT_EQ(english->note(3), "");
  EXPECT_EQ(english->translation(4), "gatto");
  EXPECT_EQ(english->note(4), "noun");
  EXPECT_EQ(memo.rows(engine_, 7, 0), english);  // kept, not fetched again
  // The same meaning in another prompt language has to be kept apart: here note 2 exists only in
  // English and note 12 only in German.
  const auto german = memo.rows(engine_, 7, 3);
  ASSERT_TRUE(german);
  EXPECT_EQ(german->note(3), "Femininum");
  EXPECT_EQ(german->note(0), "");
  EXPECT_EQ(memo.rows(engine_, 8, 0), nullptr);
  // Asked twice, because an absent meaning has to give null the second time too.
  EXPECT_EQ(memo.rows(engine_, 8, 0), nullptr);
}

TEST(LanguageName, FollowsThePromptLanguage) {
  EXPECT_EQ(language_name(3, 0), "German");
  EXPECT_EQ(language_name(3, 3), "Deutsch");
  EXPECT_EQ(language_name(0, 1), "Anglais");
}

}  // namespace
}  // namespace quilmar::tools
