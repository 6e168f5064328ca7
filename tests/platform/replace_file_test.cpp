// Replacing a file whole: the new content or the old one, never a part; links and other
// non-files refused without touching what they point to; nothing left behind on failure.
#include "platform/replace_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace quilmar::platform {
namespace {

namespace fs = std::filesystem;

// Both sets are 12 bytes long and first differ at index 2, so a five-byte partial write over the
// old file would show as 5 0 4 0 0.
const std::vector<std::uint8_t> OLD_BYTES = {5, 0, 2, 0, 1, 0, 1, 0, 1, 0, 3, 0};
const std::vector<std::uint8_t> NEW_BYTES = {5, 0, 4, 0, 0, 0, 1, 0, 1, 0, 1, 0};

// Gives a test its own fresh directory, dir_, which goes away with the fixture; the helpers take
// names relative to it.
class ReplaceFileTest : public ::testing::Test {
 protected:
  ReplaceFileTest() {
    // mkdtemp overwrites the six X characters in place, so the pattern must be a modifiable
    // string.
    std::string pattern = (fs::temp_directory_path() / "quilmar-replace-XXXXXX").string();
    dir_ = ::mkdtemp(pattern.data());
    // mkdtemp creates the directory with mode 0700. Mode 0755 lets a child running as nobody reach
    // ro/ inside it, so the refusal it sees comes from ro/ itself.
    fs::permissions(dir_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
  }
  ~ReplaceFileTest() override {
    std::error_code ignored;
    // remove_all cannot empty a directory that lacks the write bit, such as ro/, so owner rights
    // are put back first. nofollow keeps the change away from a link's target.
    for (const auto& entry : fs::recursive_directory_iterator(dir_, ignored))
      fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add | fs::perm_options::nofollow, ignored);
    fs::remove_all(dir_, ignored);
  }

  std::string path(const std::string& name) const { return (dir_ / name).string(); }

  void write(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
    std::ofstream(path(name), std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                      static_cast<std::streamsize>(bytes.size()));
  }

  // A file that cannot be opened reads as an empty vector, which matches neither byte set.
  std::vector<std::uint8_t> read(const std::string& name) const {
    std::ifstream in(path(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  // The names in the directory (a failed replace leaves no new file behind).
  std::vector<std::string> names(const fs::path& where) const {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(where)) found.push_back(entry.path().filename().string());
    // directory_iterator promises no order; sorted, upper case stands before lower case.
    std::sort(found.begin(), found.end());
    return found;
  }

  fs::path dir_;
};

// Runs `work` in a child process (whose limits the test may change); true when it
// returned true.
bool in_child(const std::function<bool()>& work) {
  const pid_t child = ::fork();
  // _exit skips the fixture's destructor, which would delete the directory the parent still uses.
  // The exit code carries the verdict, so work returns a bool instead of relying on EXPECT macros.
  if (child == 0) ::_exit(work() ? 0 : 1);
  int status = 0;
  ::waitpid(child, &status, 0);
  // A child killed by a signal counts as failed.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The same without root's right to write anywhere: as nobody when the tests run as root.
bool in_unprivileged_child(const std::function<bool()>& work) {
  return in_child([&] {
    // The group goes first: once the user id is no longer root, setgid would be refused.
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) return false;
    return work();
  });
}

TEST_F(ReplaceFileTest, WritesANewFileAndReplacesAnOldOne) {
  std::string error;
  EXPECT_TRUE(replace_file(path("QUILMAR.CFG"), OLD_BYTES, error)) << error;
  EXPECT_EQ(read("QUILMAR.CFG"), OLD_BYTES);
  EXPECT_TRUE(replace_file(path("QUILMAR.CFG"), NEW_BYTES, error)) << error;
  EXPECT_EQ(read("QUILMAR.CFG"), NEW_BYTES);
  EXPECT_EQ(names(dir_), std::vector<std::string>{"QUILMAR.CFG"});
}

// The new files of writers killed before their rename are removed by the next write;
// those of a live writer, of another file, or of another name pattern are kept.
TEST_F(ReplaceFileTest, NewFilesOfDeadWritersAreRemoved) {
  const pid_t dead = ::fork();
  if (dead == 0) ::_exit(0);
  ::waitpid(dead, nullptr, 0);
  const std::string dead_id = std::to_string(dead);
  const std::string live_id = std::to_string(::getpid());
  for (const std::string& name : {"OUT.DCT.new-" + dead_id + "-123", "OUT.DCT.new-" + live_id + "-5",
                                  "OUT.DCT.new-" + dead_id, "OUT.DCT.new-" + dead_id + "-x", "OTHER.DCT.new-" + dead_id + "-1"}) {
    write(name, OLD_BYTES);
  }
  fs::create_directory(path("OUT.DCT.new-" + dead_id + "-7"));  // not a regular file: kept
  std::string error;
  EXPECT_TRUE(replace_file(path("OUT.DCT"), NEW_BYTES, error)) << error;
  std::vector<std::string> kept = {"OTHER.DCT.new-" + dead_id + "-1", "OUT.DCT", "OUT.DCT.new-" + dead_id,
                                   "OUT.DCT.new-" + dead_id + "-7", "OUT.DCT.new-" + dead_id + "-x",
                                   "OUT.DCT.new-" + live_id + "-5"};
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(names(dir_), kept);
}

TEST_F(ReplaceFileTest, ASymbolicLinkIsRefusedAndItsTargetKept) {
  fs::create_directory(dir_ / "elsewhere");
  write("elsewhere/victim", OLD_BYTES);
  for (const std::string target : {"elsewhere/victim", "elsewhere/missing"}) {
    fs::remove(dir_ / "QUILMAR.CFG");
    fs::create_symlink(dir_ / target, dir_ / "QUILMAR.CFG");
    std::string failure;
    ASSERT_FALSE(replace_file(path("QUILMAR.CFG"), NEW_BYTES, failure)) << target;
    EXPECT_NE(failure.find("symbolic link"), std::string::npos) << failure;
    EXPECT_TRUE(fs::is_symlink(dir_ / "QUILMAR.CFG")) << target;
    EXPECT_EQ(names(dir_), (std::vector<std::string>{"QUILMAR.CFG", "elsewhere"})) << target;
  }
  EXPECT_EQ(read("elsewhere/victim"), OLD_BYTES);
  EXPECT_FALSE(fs::exists(dir_ / "elsewhere/missing"));
}

TEST_F(ReplaceFileTest, ADirectoryOrAMissingDirectoryIsAFailure) {
  fs::create_directory(dir_ / "QUILMAR.CFG");
  std::string failure;
  EXPECT_FALSE(replace_file(path("QUILMAR.CFG"), NEW_BYTES, failure));
  EXPECT_TRUE(fs::is_directory(dir_ / "QUILMAR.CFG"));
  std::string missing;
  ASSERT_FALSE(replace_file(path("no-such-dir/QUILMAR.CFG"), NEW_BYTES, missing));
  EXPECT_NE(missing.find("No such file or directory"), std::string::npos) << missing;
}

TEST_F(ReplaceFileTest, AReadOnlyDirectoryKeepsTheOldFile) {
  fs::create_directory(dir_ / "ro");
  write("ro/QUILMAR.CFG", OLD_BYTES);
  fs::permissions(dir_ / "ro", fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                   fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  const std::string target = path("ro/QUILMAR.CFG");
  EXPECT_TRUE(in_unprivileged_child([&] {
    std::string failure;
    return !replace_file(target, NEW_BYTES, failure) && failure.find("Permission denied") != std::string::npos;
  }));
  EXPECT_EQ(read("ro/QUILMAR.CFG"), OLD_BYTES);
  EXPECT_EQ(names(dir_ / "ro"), std::vector<std::string>{"QUILMAR.CFG"});
}

// A file size limit stands in for a full disk: the write stops part way.
TEST_F(ReplaceFileTest, AWriteThatStopsPartWayKeepsTheOldFile) {
  write("QUILMAR.CFG", OLD_BYTES);
  const std::string target = path("QUILMAR.CFG");
  EXPECT_TRUE(in_child([&] {
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit small{5, 5};
    if (::setrlimit(RLIMIT_FSIZE, &small) != 0) return false;
    std::string failure;
    return !replace_file(target, NEW_BYTES, failure) && failure.find("cannot write") != std::string::npos;
  }));
  EXPECT_EQ(read("QUILMAR.CFG"), OLD_BYTES);
  EXPECT_EQ(names(dir_), std::vector<std::string>{"QUILMAR.CFG"});
}

}  // namespace
}  // namespace quilmar::platform
