// Running a program of a Debian package (lt-proc, hunspell) as a filter: a text goes to its
// standard input and its whole standard output comes back. The program is started
// directly, with no shell between, so no word of the text can change what is run.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quilmar::importer {

// argv[0] is looked up on PATH. nullopt with error set when the program cannot be started
// or does not exit with status 0.
std::optional<std::string> run_filter(const std::vector<std::string>& argv, std::string_view input, std::string& error);

}  // namespace quilmar::importer
