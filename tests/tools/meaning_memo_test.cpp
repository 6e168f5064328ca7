// The meanings a run of look-ups keeps: fetched once per prompt language, in UTF-8.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "builder/builder.h"
#include "support/temp_dir.h"
#include "tools/meaning_memo.h"

namespace quilmar::tools {
namespace {

class MeaningMemoTest : public ::testing::Test {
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

TEST_F(MeaningMemoTest, MemoKeepsEachMeaningPerPromptLanguageInUtf8) {
  open({"7\x13" "caf\x82+2\x13" "chat+0\x13" "gato+0\x13" "Katze+12\x13" "gatto+2", "P2\x13noun", "S12\x13" "Femininum"});
  MeaningMemo memo;
  const auto english = memo.rows(engine_, {7}, 0);
  ASSERT_TRUE(english);
  EXPECT_EQ(english->translation(0), "café");
  EXPECT_EQ(english->note(0), "noun");
  EXPECT_EQ(english->translation(3), "Katze");
  EXPECT_EQ(english->note(3), "");
  EXPECT_EQ(english->translation(4), "gatto");
  EXPECT_EQ(english->note(4), "noun");
  EXPECT_EQ(memo.rows(engine_, {7}, 0), english);  // kept, not fetched again
  const auto german = memo.rows(engine_, {7}, 3);
  ASSERT_TRUE(german);
  EXPECT_EQ(german->note(3), "Femininum");
  EXPECT_EQ(german->note(0), "");
  EXPECT_EQ(memo.rows(engine_, {8}, 0), nullptr);
  EXPECT_EQ(memo.rows(engine_, {8}, 0), nullptr);
}

}  // namespace
}  // namespace quilmar::tools
