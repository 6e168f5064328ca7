// An installed copy of the look-up program (the marker beside it) keeps QUILMAR.CFG in
// the user's configuration directory and never writes beside the program.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/user_files.h"
#include "program_rig.h"
#include "support/temp_dir.h"

namespace quilmar::lookup {
namespace {

using testing::config_bytes;
using testing::ProgramRig;
namespace fs = std::filesystem;

void write_file(const fs::path& file, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

struct InstalledRig : ProgramRig {
  InstalledRig() {
    dir.write(std::string(platform::INSTALLED_MARKER), "installed");
    user_dirs = platform::UserDirSources{(dir.path() / "config").string(), "/nowhere"};
  }
  fs::path users_config() const { return dir.path() / "config" / "quilmar" / "QUILMAR.CFG"; }
};

TEST(InstalledCopy, FirstRunWritesTheChoiceIntoTheUsersDirectory) {
  InstalledRig rig;
  EXPECT_EQ(rig.run("<Down><Enter><F6>"), 0);  // the first-run choice: prompts of section 1
  EXPECT_FALSE(rig.dir.exists("QUILMAR.CFG"));
  ASSERT_TRUE(fs::exists(rig.users_config()));
  EXPECT_EQ(test_support::read_file_bytes(rig.users_config()), config_bytes({5, 0, 1, 1, 1, 1}));
}

TEST(InstalledCopy, TheUsersConfigurationWinsOverTheInstalledOne) {
  InstalledRig rig;
  rig.dir.write("QUILMAR.CFG", config_bytes({5, 0, 1, 1, 1, 0}));
  fs::create_directories(rig.users_config().parent_path());
  write_file(rig.users_config(), config_bytes({5, 2, 0, 1, 1, 1}));
  EXPECT_EQ(rig.run("<F2><Down><Enter><F6>"), 0);
  EXPECT_EQ(rig.row(0, 3), "    Espagnol");
  // F2 chose the source language 3; the installed file is left as it was.
  EXPECT_EQ(test_support::read_file_bytes(rig.users_config()), config_bytes({5, 3, 0, 1, 1, 1}));
  EXPECT_EQ(rig.dir.read("QUILMAR.CFG"), config_bytes({5, 0, 1, 1, 1, 0}));
}

// Without a home directory the choices cannot be kept: the program runs, then says so
// as any failed save does; the installed file is left alone.
TEST(InstalledCopy, NoHomeDirectoryRunsThenReportsTheChoicesUnsaved) {
  InstalledRig rig;
  rig.dir.write("QUILMAR.CFG", config_bytes({5, 2, 0, 1, 1, 0}));
  rig.user_dirs = platform::UserDirSources{};
  EXPECT_EQ(rig.run("<F6>"), EXIT_CONFIG_NOT_SAVED);
  EXPECT_EQ(rig.row(0, 3), "    Spanish");
  EXPECT_EQ(rig.dir.read("QUILMAR.CFG"), config_bytes({5, 2, 0, 1, 1, 0}));
  EXPECT_NE(rig.out.str().find("not saved"), std::string::npos) << rig.out.str();
  EXPECT_NE(rig.out.str().find("no home directory"), std::string::npos) << rig.out.str();
}

// A user directory that cannot be made is a failed save with its reason.
TEST(InstalledCopy, UnusableUserDirectoryIsReported) {
  InstalledRig rig;
  rig.dir.write("config", "a file where the directory should be");
  EXPECT_EQ(rig.run("<Enter><F6>"), EXIT_CONFIG_NOT_SAVED);
  EXPECT_NE(rig.out.str().find((rig.dir.path() / "config" / "quilmar").string()), std::string::npos) << rig.out.str();
  EXPECT_FALSE(rig.dir.exists("QUILMAR.CFG"));
}

}  // namespace
}  // namespace quilmar::lookup
