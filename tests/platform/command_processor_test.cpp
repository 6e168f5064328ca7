// The command processor: DOS command lines turned into fixed scripts, the DOS search for
// the command, and real runs of a small stand-in program.
#include "platform/command_processor.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace quilmar::platform {
namespace {

namespace fs = std::filesystem;

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
 public:
  // The old value is copied into a string before the change, because setenv or unsetenv may
  // invalidate the pointer getenv returned. A null value removes the variable, while "" sets it to
  // empty; the tests use both for COMSPEC.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      ::setenv(name, value, 1);
    } else {
      ::unsetenv(name);
    }
  }
  // Two guards on the same name must unwind in reverse order, as locals do: the later one puts
  // back what the earlier one set, and the earlier one then restores the original.
  ~ScopedEnv() {
    if (old_) {
      ::setenv(name_, old_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }

 private:
  // Only the pointer is kept, so the name must outlive the guard; the tests pass string literals.
  const char* name_;
  // Empty means the variable was not set at all, which is restored differently from one set to "".
  std::optional<std::string> old_;
};

class CommandProcessorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time in separate trees; the removal
    // that follows clears a tree left behind under a reused id.
    root_ = fs::temp_directory_path() / ("command_processor_test_" + std::to_string(::getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "current");
    fs::create_directories(root_ / "bin1");
    fs::create_directories(root_ / "bin2");
  }
  void TearDown() override { fs::remove_all(root_); }

  // A stand-in program: writes its arguments, one a line, to args.txt beside it, prints
  // a line on standard output, and exits with `status`.
  fs::path program(const fs::path& dir, const std::string& name, int status = 0) {
    const fs::path path = dir / name;
    // The stream is a temporary, so the script is flushed and closed at the end of this statement,
    // before anything can execute it.
    std::ofstream(path) << "#!/bin/sh\n"
                        << "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" << (dir / "args.txt").string()
                        << "'\necho stdout-of-" << name << "\nexit " << status << "\n";
    fs::permissions(path, fs::perms::owner_all);
    return path;
  }
  // A file that cannot be opened reads as "", so a program that never ran fails the comparison
  // with its expected arguments.
  static std::string read(const fs::path& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
  }
  std::string search_path() const { return (root_ / "bin1").string() + ":" + (root_ / "bin2").string(); }

  fs::path root_;
};

TEST_F(CommandProcessorTest, FindsTheCommandInTheFirstDirectoryThenOnThePath) {
  std::ofstream(root_ / "current" / "SWAP.COM") << "data, not a program";
  const fs::path in_bin2 = program(root_ / "bin2", "swap");
  EXPECT_EQ(find_command("SWAP", (root_ / "current").string(), search_path()), in_bin2.string());
  EXPECT_EQ(find_command("swap", (root_ / "current").string(), search_path()), in_bin2.string());

  // The mixed-case name in the earlier directory now wins over the one in bin2: directory order
  // decides, not how closely the case matches.
  const fs::path in_bin1 = program(root_ / "bin1", "Swap");
  EXPECT_EQ(find_command("SWAP", (root_ / "current").string(), search_path()), in_bin1.string());

  const fs::path current = program(root_ / "current", "SWAP");
  EXPECT_EQ(find_command("SWAP", (root_ / "current").string(), search_path()), current.string());

  EXPECT_FALSE(find_command("SWAPX", (root_ / "current").string(), search_path()).has_value());
  EXPECT_FALSE(find_command("..", (root_ / "current").string(), search_path()).has_value());
  // bin1/Swap does exist under the root here, so it is the name containing a directory that is
  // refused, not a missing file.
  EXPECT_FALSE(find_command("bin1/Swap", root_.string(), "").has_value());
  // Without a first directory only the search path counts, never the working directory.
  EXPECT_EQ(find_command("SWAP", "", search_path()), in_bin1.string());
}

TEST_F(CommandProcessorTest, AProgramInTheWorkingDirectoryIsNotRun) {
  // The statuses tell the outcomes apart: 9 would mean the planted program ran, 4 the one in the
  // given directory, 127 none.
  program(root_ / "current", "swap", 9);  // planted where the user happens to stand
  fs::create_directories(root_ / "own");
  program(root_ / "own", "swap", 4);
  ScopedEnv path("PATH", search_path().c_str());
  ScopedEnv shell("COMSPEC", nullptr);
  const fs::path previous = fs::current_path();
  fs::current_path(root_ / "current");
  const int from_own_dir = run_command_line("SWAP > NUL", (root_ / "own").string());
  const int from_path_only = run_command_line("SWAP > NUL", "");
  // Restored before TearDown, which deletes the tree the process is standing in.
  fs::current_path(previous);
  EXPECT_EQ(from_own_dir, 4);
  EXPECT_EQ(from_path_only, 127);  // not on PATH: the planted one is not taken
}

TEST_F(CommandProcessorTest, LinesBecomeFixedScripts) {
  const std::string swap = program(root_ / "bin1", "swap").string();
  struct Case {
    std::string line;
    std::string script;
    std::vector<std::string> words;
  };
  // Words of the line reach the script only as numbered parameters. In the third case out.txt is
  // the third word and so becomes "$3", whereas NUL turns into /dev/null and takes no number.
  const Case cases[] = {
      {"SWAP > NUL", "exec \"$1\" > /dev/null", {swap}},
      {"SWAP>nul", "exec \"$1\" > /dev/null", {swap}},
      {"  swap  /U  >>out.txt ", "exec \"$1\" \"$2\" >> \"$3\"", {swap, "/U", "out.txt"}},
      {"SWAP $(touch x);rm < NUL:", "exec \"$1\" \"$2\" \"$3\" < /dev/null", {swap, "$(touch", "x);rm"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const auto command = translate_command_line(c.line, (root_ / "current").string(), search_path());
    ASSERT_TRUE(command.has_value());
    EXPECT_EQ(command->script, c.script);
    EXPECT_EQ(command->words, c.words);
  }
  // In order: nothing, blanks only, a redirection without a command, one without a target, a
  // second sign where the target belongs, and an unknown command.
  for (const char* refused : {"", "   ", "> NUL", "SWAP >", "SWAP > > NUL", "NOSUCH > NUL"}) {
    SCOPED_TRACE(refused);
    EXPECT_FALSE(translate_command_line(refused, (root_ / "current").string(), search_path()).has_value());
  }
}

TEST_F(CommandProcessorTest, RunsThroughTheShellAndReturnsTheStatus) {
  program(root_ / "bin2", "swap", 3);
  ScopedEnv path("PATH", search_path().c_str());
  for (const char* comspec : {static_cast<const char*>(nullptr), "", "/bin/sh", "/bin/bash"}) {
    SCOPED_TRACE(comspec ? comspec : "(unset)");
    ScopedEnv shell("COMSPEC", comspec);
    // Without this, arguments left by the previous shell's round could satisfy the check.
    fs::remove(root_ / "bin2" / "args.txt");
    EXPECT_EQ(run_command_line("SWAP 'a b' $HOME;x > NUL", ""), 3);
    // Every word arrives as it was written: nothing of the line is parsed by the shell.
    EXPECT_EQ(read(root_ / "bin2" / "args.txt"), "'a\nb'\n$HOME;x\n");
  }
}

TEST_F(CommandProcessorTest, FailuresGiveAStatus) {
  ScopedEnv path("PATH", search_path().c_str());
  ScopedEnv shell("COMSPEC", nullptr);
  EXPECT_EQ(run_command_line("SWAP > NUL", ""), 127);  // not found: nothing runs
  program(root_ / "bin1", "swap");
  // The program exists by now, so 127 can only come from the shell that cannot be started.
  ScopedEnv bad_shell("COMSPEC", (root_ / "no_such_shell").string().c_str());
  EXPECT_EQ(run_command_line("SWAP > NUL", ""), 127);
  SystemCommandProcessor processor("");
  EXPECT_EQ(processor.run("SWAP"), 127);
}

TEST_F(CommandProcessorTest, RedirectsIntoAFile) {
  program(root_ / "bin1", "swap");
  ScopedEnv path("PATH", search_path().c_str());
  ScopedEnv shell("COMSPEC", nullptr);
  const fs::path out = root_ / "out.txt";
  EXPECT_EQ(run_command_line("SWAP > " + out.string(), ""), 0);
  // The arguments go to args.txt, so only the program's echo line lands in the redirected file.
  EXPECT_EQ(read(out), "stdout-of-swap\n");
}

}  // namespace
}  // namespace quilmar::platform
