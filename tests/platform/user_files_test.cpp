// Where the user's files live: beside the programs in a build tree, under the user's
// configuration directory in an installed copy, with the installed default copied on the
// first write.
#include "platform/user_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace quilmar::platform {
namespace {

namespace fs = std::filesystem;

// Gives an empty string when the file cannot be opened.
std::string read_text(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The temporary stream closes at the end of the statement, so the text is in the file before the
// next line runs.
void write_text(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

// A program directory (installed or not) and a home directory, both fresh.
class UserFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep tests that run at the same time out of each other's
    // directories.
    root_ = fs::temp_directory_path() / ("user_files_test_" + std::to_string(::getpid()) + "_" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
    fs::create_directories(root_ / "lib" / "quilmar");
    fs::create_directories(root_ / "home");
    // The installed default: the tests look for this text to tell a copied file from one the user
    // has changed.
    write_text(root_ / "lib" / "quilmar" / "SWAP.COM", "installed settings");
  }
  void TearDown() override { fs::remove_all(root_); }

  // Ends in a slash, as the directories returned by the functions under test do, so the strings
  // compare equal.
  std::string program_dir() const { return (root_ / "lib" / "quilmar").string() + "/"; }
  std::string home() const { return (root_ / "home").string(); }
  // The marker file's presence is what turns the program directory into an installed copy; call
  // this before file_places, whose answer depends on it.
  void mark_installed() const { write_text(root_ / "lib" / "quilmar" / std::string(INSTALLED_MARKER), "x"); }

  fs::path root_;
};

TEST_F(UserFilesTest, UserDirectoryByKindOfCopy) {
  struct Case {
    const char* what;
    bool installed;
    std::string config_home;
    std::string home;
    std::optional<std::string> user_dir;  // "P" stands for the program directory
  };
  // A relative path counts as unset: "xdg" falls back to the home directory, while "home/u" has
  // nothing left to fall back to and gives no directory. "/xdg/" must not yield a double slash.
  const Case cases[] = {
      {"build tree", false, "/xdg", "/home/u", "P"},
      {"build tree without home", false, "", "", "P"},
      {"installed, XDG_CONFIG_HOME", true, "/xdg", "/home/u", "/xdg/quilmar/"},
      {"installed, XDG_CONFIG_HOME ending in /", true, "/xdg/", "/home/u", "/xdg/quilmar/"},
      {"installed, relative XDG_CONFIG_HOME is ignored", true, "xdg", "/home/u", "/home/u/.config/quilmar/"},
      {"installed, home only", true, "", "/home/u", "/home/u/.config/quilmar/"},
      {"installed, relative home", true, "", "home/u", std::nullopt},
      {"installed, no home", true, "", "", std::nullopt},
  };
  for (const Case& c : cases) {
    if (c.installed) mark_installed();
    // The two environment values are passed in, so the test does not depend on the variables of
    // the process running it.
    const FilePlaces places = file_places(program_dir(), {c.config_home, c.home});
    EXPECT_EQ(places.program_dir, program_dir()) << c.what;
    // An empty optional is unequal to "P", so the rows without a user directory take the else
    // branch and are compared with nullopt there.
    if (c.user_dir == "P") {
      EXPECT_EQ(places.user_dir, program_dir()) << c.what;
    } else {
      EXPECT_EQ(places.user_dir, c.user_dir) << c.what;
    }
    // Without this, the marker would carry over into the next row.
    fs::remove(root_ / "lib" / "quilmar" / std::string(INSTALLED_MARKER));
  }
}

TEST_F(UserFilesTest, BuildTreeReadsAndWritesBesideThePrograms) {
  const FilePlaces places = file_places(program_dir(), {"", home()});
  std::string problem;
  EXPECT_EQ(dir_to_read(places, "SWAP.COM"), program_dir());
  EXPECT_EQ(dir_to_write(places, "SWAP.COM", problem), program_dir());
  EXPECT_EQ(dir_to_write(places, "QUILMAR.CFG", problem), program_dir());
  // In a build tree, asking for a place to write must not create anything under the home
  // directory.
  EXPECT_FALSE(fs::exists(root_ / "home" / ".config"));
}

TEST_F(UserFilesTest, InstalledCopyReadsTheDefaultUntilTheFirstWrite) {
  mark_installed();
  const FilePlaces places = file_places(program_dir(), {"", home()});
  const fs::path user_dir = root_ / "home" / ".config" / "quilmar";
  EXPECT_EQ(dir_to_read(places, "SWAP.COM"), program_dir());

  std::string problem;
  // This call does the work of the first write: it creates the user's directory and copies
  // SWAP.COM there from the program directory.
  const auto written = dir_to_write(places, "SWAP.COM", problem);
  ASSERT_TRUE(written) << problem;
  EXPECT_EQ(*written, user_dir.string() + "/");
  EXPECT_EQ(read_text(user_dir / "SWAP.COM"), "installed settings");
  // The new directory is open to its owner alone, mode 0700.
  EXPECT_EQ(fs::status(user_dir).permissions() & fs::perms::all, fs::perms::owner_all);
  // Reading now moves to the user's directory because the file exists there.
  EXPECT_EQ(dir_to_read(places, "SWAP.COM"), *written);

  // The user's copy, once there, is never overwritten by the default again.
  write_text(user_dir / "SWAP.COM", "the user's settings");
  EXPECT_EQ(dir_to_write(places, "SWAP.COM", problem), *written);
  EXPECT_EQ(read_text(user_dir / "SWAP.COM"), "the user's settings");
  EXPECT_EQ(read_text(root_ / "lib" / "quilmar" / "SWAP.COM"), "installed settings");
}

TEST_F(UserFilesTest, FileWithoutAnInstalledDefaultIsLeftToTheWriter) {
  mark_installed();
  const FilePlaces places = file_places(program_dir(), {(root_ / "xdg").string(), home()});
  std::string problem;
  // The program directory holds no QUILMAR.CFG to copy, so the call creates the directory and
  // leaves the file to the caller. Until that file is written, reading still points to the program
  // directory.
  const auto written = dir_to_write(places, "QUILMAR.CFG", problem);
  ASSERT_TRUE(written) << problem;
  EXPECT_EQ(*written, (root_ / "xdg" / "quilmar").string() + "/");
  EXPECT_TRUE(fs::is_directory(root_ / "xdg" / "quilmar"));
  EXPECT_FALSE(fs::exists(root_ / "xdg" / "quilmar" / "QUILMAR.CFG"));
  EXPECT_EQ(dir_to_read(places, "QUILMAR.CFG"), program_dir());
}

TEST_F(UserFilesTest, WriteFailsWithAReasonWhenThereIsNoPlace) {
  mark_installed();
  std::string problem;
  // With neither variable set, an installed copy has no user directory.
  EXPECT_FALSE(dir_to_write(file_places(program_dir(), {"", ""}), "SWAP.COM", problem));
  EXPECT_FALSE(problem.empty());

  // A file where the configuration directory should be.
  write_text(root_ / "blocked", "");
  // Cleared so that the message from the first failure cannot satisfy the check on the second.
  problem.clear();
  // A directory cannot be created below a regular file, even by root, so this fails whoever runs
  // the tests.
  EXPECT_FALSE(dir_to_write(file_places(program_dir(), {(root_ / "blocked").string(), ""}), "SWAP.COM", problem));
  EXPECT_FALSE(problem.empty());
}

}  // namespace
}  // namespace quilmar::platform
