// --help and --version as the only argument, and every other command line left alone.
#include "platform/program_info.h"

#include <gtest/gtest.h>

#include <vector>

namespace quilmar::platform {
namespace {

TEST(ProgramInfo, AnswersHelpAndVersionAsTheOnlyArgument) {
  struct Case {
    std::vector<std::string> arguments;
    std::optional<std::string> printed;
  };
  for (const Case& c : {
           Case{{"--help"}, "usage: prog\n"},
           Case{{"-h"}, "usage: prog\n"},
           Case{{"--version"}, "prog 1.10\n"},
           Case{{}, std::nullopt},
           Case{{"INSERT"}, std::nullopt},
           Case{{"--help", "x"}, std::nullopt},       // two arguments: the program's own business
           Case{{"7294", "--version"}, std::nullopt},
           Case{{"--HELP"}, std::nullopt},
       }) {
    EXPECT_EQ(info_request(c.arguments, "prog", "usage: prog\n"), c.printed)
        << (c.arguments.empty() ? "(none)" : c.arguments[0]);
  }
}

}  // namespace
}  // namespace quilmar::platform
