// The save of QUILMAR.CFG at the end of a run: the choices of the run land in the file,
// and a save that cannot be made is told in one line after the screen, with exit
// status 2, while the file it would have replaced stays as it was.
#include <gtest/gtest.h>

#include <filesystem>

#include "program_rig.h"

namespace quilmar::lookup {
namespace {

using testing::config_bytes;
using testing::ConfiguredRig;
using testing::ProgramRig;

TEST(ShutdownSave, TheChoicesOfTheRunAreSaved) {
  ConfiguredRig rig;
  // F2 chooses the source language Spanish (the third), F3 moves the target on.
  EXPECT_EQ(rig.run("<F2><Down><Down><Enter><F3><F6>"), 0);
  EXPECT_EQ(rig.dir.read("QUILMAR.CFG"), config_bytes({5, 2, 2, 1, 1, 0}));
  EXPECT_EQ(rig.out.str(), "");
}

TEST(ShutdownSave, ALinkedConfigurationIsNotWrittenThroughAndTheFailureIsTold) {
  ProgramRig rig;
  std::filesystem::create_directory(rig.dir.path() / "shared");
  rig.dir.write("shared/QUILMAR.CFG", config_bytes({5, 0, 1, 1, 1, 0}));
  std::filesystem::create_symlink(rig.dir.path() / "shared/QUILMAR.CFG", rig.dir.path() / "QUILMAR.CFG");

  EXPECT_EQ(rig.run("<F3><F6>"), EXIT_CONFIG_NOT_SAVED);
  EXPECT_EQ(rig.dir.read("shared/QUILMAR.CFG"), config_bytes({5, 0, 1, 1, 1, 0}));
  const std::string out = rig.out.str();
  EXPECT_TRUE(out.starts_with("quilmar: your choices were not saved to " + rig.dir.path().string() +
                              "/QUILMAR.CFG (it is a symbolic link"))
      << out;
  EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
  EXPECT_TRUE(out.ends_with(")\n")) << out;
}

TEST(ShutdownSave, AFirstRunChoiceThatCannotBeSavedIsToldOnceEvenWithoutADictionary) {
  ProgramRig rig;
  std::filesystem::remove(rig.dir.path() / "QUILMAR.DCT");
  // A link to nowhere: nothing to read, so the first run asks; and nothing to replace.
  std::filesystem::create_symlink(rig.dir.path() / "nowhere", rig.dir.path() / "QUILMAR.CFG");
  EXPECT_EQ(rig.run("<Enter><Enter>x"), EXIT_CONFIG_NOT_SAVED);
  const std::string out = rig.out.str();
  EXPECT_NE(out.find("your choices were not saved"), std::string::npos) << out;
  EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
  EXPECT_FALSE(std::filesystem::exists(rig.dir.path() / "nowhere"));
}

}  // namespace
}  // namespace quilmar::lookup
