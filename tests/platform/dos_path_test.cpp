// DOS-style paths resolved against a small tree made in a temporary directory.
#include "platform/dos_path.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>

namespace quilmar::platform {
namespace {

namespace fs = std::filesystem;

std::string upper(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
  return text;
}

class DosPath : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("dos_path_test_" + std::to_string(::getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "work" / "Main" / "build");
    touch(root_ / "work" / "Main" / "build" / "quilmar");
    fs::create_directories(root_ / "Dir");
    fs::create_directories(root_ / "dir");
    touch(root_ / "Dir" / "only_here.txt");
    fs::create_directories(root_ / "dos");
    touch(root_ / "dos" / "QUILMAR.EXE");
    fs::create_directories(root_ / "folder" / "quilmar");  // a directory, not the program
  }
  void TearDown() override { fs::remove_all(root_); }

  static void touch(const fs::path& path) { std::ofstream(path) << "x"; }
  // The temporary root as swapsetup would store it: upper case, '\' separators.
  std::string dos_root() const {
    std::string text = upper(root_.string());
    std::replace(text.begin(), text.end(), '/', '\\');
    return text;
  }

  fs::path root_;
};

TEST_F(DosPath, FindsTheLookUpProgramAsStored) {
  struct Case {
    std::string dos_path;
    fs::path expected;  // empty: not found
  };
  const fs::path program = root_ / "work" / "Main" / "build" / "quilmar";
  const Case cases[] = {
      {dos_root() + "\\WORK\\MAIN\\BUILD\\QUILMAR.EXE", program},
      {upper(root_.string()) + "/WORK/MAIN/BUILD\\QUILMAR.EXE", program},  // unattended form
      {"D:" + dos_root() + "\\WORK\\MAIN\\BUILD\\QUILMAR.EXE", program},   // drive dropped
      {dos_root() + "\\\\WORK\\MAIN\\BUILD\\\\quilmar", program},          // empty parts skipped
      {dos_root() + "\\DOS\\QUILMAR.EXE", root_ / "dos" / "QUILMAR.EXE"},  // the DOS name itself
      {dos_root() + "\\DIR\\ONLY_HERE.TXT", root_ / "Dir" / "only_here.txt"},  // tries every candidate
      {dos_root() + "\\WORK\\MAIN\\BUILD\\QUILMAR.COM", {}},
      {dos_root() + "\\WORK\\QUILMAR.EXE\\BUILD", {}},  // the program's alias is for the last part only
      {dos_root() + "\\NOWHERE\\QUILMAR.EXE", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dos_path);
    const auto found = resolve_dos_path(c.dos_path);
    if (c.expected.empty()) {
      EXPECT_FALSE(found.has_value());
      EXPECT_FALSE(dos_file_exists(c.dos_path));
    } else {
      ASSERT_TRUE(found.has_value());
      EXPECT_EQ(fs::path(*found), c.expected);
      EXPECT_TRUE(dos_file_exists(c.dos_path));
    }
  }
}

TEST_F(DosPath, RelativePathsStartInTheCurrentDirectory) {
  const std::string current = (root_ / "work").string();
  EXPECT_TRUE(dos_file_exists("MAIN\\BUILD\\QUILMAR.EXE", current));
  EXPECT_TRUE(dos_file_exists("C:MAIN\\BUILD\\QUILMAR.EXE", current));  // drive, no root: still relative
  EXPECT_TRUE(dos_file_exists("..\\WORK\\MAIN\\BUILD\\QUILMAR.EXE", current));
  EXPECT_FALSE(dos_file_exists("BUILD\\QUILMAR.EXE", current));
}

TEST_F(DosPath, ADirectoryIsNoProgramFile) {
  const std::string path = dos_root() + "\\FOLDER\\QUILMAR.EXE";
  EXPECT_TRUE(resolve_dos_path(path).has_value());  // the name matches the directory ...
  EXPECT_FALSE(dos_file_exists(path));              // ... but there is no file to open
}

TEST(DosPathText, NothingToResolve) {
  EXPECT_FALSE(resolve_dos_path("").has_value());
  EXPECT_FALSE(resolve_dos_path("\\").has_value());
  EXPECT_FALSE(resolve_dos_path("D:").has_value());
  EXPECT_FALSE(dos_file_exists("\\QUILMAR.EXE\\"));
}

}  // namespace
}  // namespace quilmar::platform
