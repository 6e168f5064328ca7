// The program directory taken from a program path, and the program's own path.
#include "platform/program_dir.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace quilmar::platform {
namespace {

TEST(ProgramDir, FromPaths) {
  struct Case {
    std::string path;
    std::string dir;
  };
  const Case cases[] = {
      {"QUILMAR.EXE", ""},
      {"\\QUILMAR.EXE", ""},               // the only separator is the first character
      {"/quilmar", ""},
      {"C:QUILMAR.EXE", "C:"},
      {"C:\\QUILMAR.EXE", "C:\\"},
      {"C:\\DICT\\QUILMAR.EXE", "C:\\DICT\\"},
      {"\\DICT\\QUILMAR.EXE", "\\DICT\\"},
      {"build/quilmar", "build/"},
      {"./quilmar", "./"},
      {"/usr/bin/quilmar", "/usr/bin/"},
      {"../a/b\\c:quilmar", "../a/b\\c:"},  // the last separator of any kind wins
      {"dir/", "dir/"},
      {"//", "//"},
      {"/", ""},
      {"", ""},
      {"x", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(program_dir(c.path), c.dir) << '"' << c.path << '"';
}

TEST(OwnProgramPath, KeepsArgv0WithASeparator) {
  for (const char* argv0 : {"build/quilmar", "/usr/bin/quilmar", "C:QUILMAR.EXE", "\\QUILMAR.EXE"})
    EXPECT_EQ(own_program_path(argv0), argv0);
}

// A program started through links (an installed bin/ entry, a link to that) takes the
// directory of the file the links lead to.
TEST(OwnProgramPath, FollowsLinksToTheProgramItself) {
  namespace fs = std::filesystem;
  const fs::path root = fs::temp_directory_path() / ("own_program_path_" + std::to_string(::getpid()));
  fs::remove_all(root);
  fs::create_directories(root / "lib" / "quilmar");
  fs::create_directories(root / "bin");
  std::ofstream(root / "lib" / "quilmar" / "quilmar") << "program";
  fs::create_symlink("../lib/quilmar/quilmar", root / "bin" / "quilmar");
  fs::create_symlink(root / "bin" / "quilmar", root / "link-to-link");
  const std::string real = fs::canonical(root / "lib" / "quilmar" / "quilmar").string();
  for (const fs::path& started : {root / "bin" / "quilmar", root / "link-to-link", root / "lib" / "quilmar" / "quilmar"}) {
    EXPECT_EQ(own_program_path(started.c_str()), real) << started;
    EXPECT_EQ(program_dir(own_program_path(started.c_str())), fs::canonical(root / "lib" / "quilmar").string() + "/");
  }
  fs::remove_all(root);
}

TEST(OwnProgramPath, BareNameGivesTheRunningExecutable) {
  std::error_code error;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) GTEST_SKIP() << "no /proc/self/exe";
  for (const char* argv0 : {"quilmar", "", static_cast<const char*>(nullptr)}) {
    const std::string path = own_program_path(argv0);
    EXPECT_EQ(path, exe.string());
    EXPECT_EQ(path.front(), '/');
    EXPECT_EQ(::access(path.c_str(), X_OK), 0) << path;
    EXPECT_FALSE(program_dir(path).empty());
  }
}

}  // namespace
}  // namespace quilmar::platform
