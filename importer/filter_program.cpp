// A program run through temporary files for its input and output (run_tool's, with no
// package to name).
#include "importer/filter_program.h"

#include "importer/forms_process.h"

namespace quilmar::importer {

std::optional<std::string> run_filter(const std::vector<std::string>& argv, std::string_view input, std::string& error) {
  return run_tool(argv, std::string(input), {}, error);
}

}  // namespace quilmar::importer
