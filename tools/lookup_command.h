// `quilmar-dict lookup`: the words of the command line, or the lines of standard input,
// looked up and printed as text or JSON Lines (tools/command_help.cpp has its help).
#pragma once

#include <istream>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

namespace quilmar::tools {

// args follow the word "lookup"; program_path is quilmar-dict's own path, beside which
// the default dictionary is looked for. Exit code 0 all found, 1 one absent, 2 usage.
int run_lookup(std::span<const std::string> args, std::string_view program_path, std::istream& in,
               std::ostream& out, std::ostream& err);

}  // namespace quilmar::tools
