// Running a tool with files for its standard input and output.
#include "importer/forms_process.h"

#include <cstdlib>
#include <fstream>

#include "importer/freedict_archive.h"
#include "platform/child_process.h"

namespace quilmar::importer {

ScratchFolder::ScratchFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "quilmar-forms-XXXXXX").string();
  if (mkdtemp(pattern.data())) path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
  std::error_code ignored;
  if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

std::optional<std::string> run_tool(const std::vector<std::string>& arguments, const std::string& input,
                                    const std::string& package, std::string& error) {
  if (arguments.empty()) {
    error = "no program to run";
    return std::nullopt;
  }
  const ScratchFolder folder;
  if (folder.path().empty()) {
    error = "cannot make a temporary folder";
    return std::nullopt;
  }
  const std::filesystem::path in_file = folder.path() / "input.txt";
  const std::filesystem::path out_file = folder.path() / "output.txt";
  {
    std::ofstream out(in_file, std::ios::binary);
    out << input;
    if (!out.flush()) {
      error = "cannot write " + in_file.string();
      return std::nullopt;
    }
  }
  platform::ChildCommand command;
  command.argv = arguments;
  command.in = platform::ChildStream::read_file(in_file.string());
  command.out = platform::ChildStream::write_file(out_file.string());
  command.err = platform::ChildStream::null_device();
  const platform::ChildStatus status = platform::run_child(command);
  if (status.ending == platform::ChildEnding::NOT_STARTED || status.ending == platform::ChildEnding::NO_PROCESS) {
    error = "cannot run " + arguments[0] + (package.empty() ? "" : " (Debian package " + package + ")");
    return std::nullopt;
  }
  if (!status.succeeded()) {
    error = arguments[0] + " failed on " + arguments.back();
    return std::nullopt;
  }
  std::optional<std::string> output = read_whole_file(out_file);
  if (!output) error = "cannot read what " + arguments[0] + " wrote";
  return output;
}

}  // namespace quilmar::importer
