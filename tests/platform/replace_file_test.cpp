// Replacing a file whole: the new bytes arrive, links are replaced rather than written
// through, and a failure leaves the old file and no temporary file behind.
#include "platform/replace_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

namespace quilmar::platform {
namespace {

namespace fs = std::filesystem;

class ReplaceFile : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::path(::testing::TempDir()) / ("quilmar-replace-" + std::to_string(::getpid()) + "-" +
                                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  std::string path(const std::string& name) const { return (folder_ / name).string(); }
  void write(const std::string& name, const std::string& text) const {
    std::ofstream(folder_ / name, std::ios::binary) << text;
  }
  std::string read(const std::string& name) const {
    std::ifstream in(folder_ / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  std::set<std::string> names() const {
    std::set<std::string> out;
    for (const auto& entry : fs::directory_iterator(folder_)) out.insert(entry.path().filename().string());
    return out;
  }

  fs::path folder_;
};

const std::vector<std::uint8_t> NEW_BYTES = {'n', 'e', 'w', 0, 0xFF};

TEST_F(ReplaceFile, NewOrExistingFileGetsTheBytesAndNothingIsLeftBeside) {
  std::string error;
  ASSERT_TRUE(replace_file(path("OUT.DCT"), NEW_BYTES, error)) << error;
  EXPECT_EQ(read("OUT.DCT"), std::string("new\0\xFF", 5));
  write("OUT.DCT", "old contents, longer than the new ones");
  ASSERT_TRUE(replace_file(path("OUT.DCT"), NEW_BYTES, error)) << error;
  EXPECT_EQ(read("OUT.DCT"), std::string("new\0\xFF", 5));
  EXPECT_EQ(names(), (std::set<std::string>{"OUT.DCT"}));
}

TEST_F(ReplaceFile, LinksBesideOrAtTheTargetAreNotWrittenThrough) {
  write("victim", "keep me");
  // The fixed temporary name of older versions, and the target itself.
  fs::create_symlink(path("victim"), path("OUT.DCT.partial"));
  fs::create_symlink(path("victim"), path("OUT.DCT"));
  std::string error;
  ASSERT_TRUE(replace_file(path("OUT.DCT"), NEW_BYTES, error)) << error;
  EXPECT_EQ(read("victim"), "keep me");
  EXPECT_FALSE(fs::is_symlink(folder_ / "OUT.DCT"));
  EXPECT_EQ(read("OUT.DCT"), std::string("new\0\xFF", 5));
  EXPECT_TRUE(fs::is_symlink(folder_ / "OUT.DCT.partial"));
  EXPECT_EQ(names(), (std::set<std::string>{"OUT.DCT", "OUT.DCT.partial", "victim"}));
}

TEST_F(ReplaceFile, FailureNamesThePathAndLeavesNoTemporaryFile) {
  struct Case {
    const char* name;
    const char* reason;
  };
  fs::create_directories(folder_ / "a directory" / "inside");
  const Case cases[] = {
      {"a directory", "Is a directory"},
      {"no such folder/OUT.DCT", "No such file or directory"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(replace_file(path(c.name), NEW_BYTES, error));
    EXPECT_EQ(error, path(c.name) + ": cannot be written: " + c.reason);
  }
  EXPECT_EQ(names(), (std::set<std::string>{"a directory"}));
  EXPECT_TRUE(fs::is_directory(folder_ / "a directory" / "inside"));
}

}  // namespace
}  // namespace quilmar::platform
