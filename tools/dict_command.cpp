// The sub-commands of quilmar-dict and their argument handling.
#include "tools/dict_command.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

#include "builder/builder.h"
#include "dictionary/dictionary.h"
#include "platform/program_version.h"
#include "text/codepage.h"
#include "tools/command_help.h"
#include "tools/lookup_command.h"
#include "tools/stats_report.h"

namespace quilmar::tools {
namespace {

constexpr int EXIT_OK = 0;
constexpr int EXIT_FAILED = 1;
constexpr int EXIT_USAGE = 2;

// True when the arguments of a command, before a "--", ask for its help.
bool asks_for_help(std::span<const std::string> args) {
  for (const std::string& a : args) {
    if (a == "--") return false;
    if (a == "--help" || a == "-h") return true;
  }
  return false;
}

int usage(std::ostream& err, std::string_view problem = {}) {
  if (!problem.empty()) err << "quilmar-dict: " << problem << "\n";
  err << dict_usage() << "\n";
  return EXIT_USAGE;
}

bool read_file(const std::string& path, std::vector<std::uint8_t>& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

// Writes the file whole or not at all: into a temporary file beside it, renamed over it.
bool write_file_atomically(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string& error) {
  const std::string temporary = path + ".partial";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (out) out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out || !out.flush()) {
      error = path + ": cannot be written";
      std::remove(temporary.c_str());
      return false;
    }
  }
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    error = path + ": cannot be written";
    std::remove(temporary.c_str());
    return false;
  }
  return true;
}

int run_build(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
  if (args.size() != 2) return usage(err, "build needs SOURCE_DIR and OUT.DCT");
  const builder::BuildResult result = builder::build_from_source_dir(args[0]);
  if (!result.ok()) {
    err << "quilmar-dict: " << result.error << "\n";
    return EXIT_FAILED;
  }
  std::string error;
  if (!write_file_atomically(args[1], result.bytes, error)) {
    err << "quilmar-dict: " << error << "\n";
    return EXIT_FAILED;
  }
  out << "wrote " << args[1] << ": " << result.bytes.size() << " bytes\n";
  return EXIT_OK;
}

// Reads a compiled file for dump and stats; nullopt (after a message) when unreadable.
std::optional<builder::DecodedFile> read_dictionary(const std::string& path, std::ostream& err) {
  std::vector<std::uint8_t> bytes;
  if (!read_file(path, bytes)) {
    err << "quilmar-dict: " << path << ": cannot be read\n";
    return std::nullopt;
  }
  return builder::read_dictionary_file(bytes);
}

int run_dump(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
  if (args.size() != 1) return usage(err, "dump needs FILE");
  const auto file = read_dictionary(args[0], err);
  if (!file) return EXIT_USAGE;
  for (const std::string& entry : file->entries) out << dump_line(entry) << "\n";
  if (!file->ok()) {
    err << "quilmar-dict: " << args[0] << ": " << file->error << "\n";
    return EXIT_FAILED;
  }
  return EXIT_OK;
}

int run_stats(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
  if (args.size() != 1) return usage(err, "stats needs FILE");
  const auto file = read_dictionary(args[0], err);
  if (!file) return EXIT_USAGE;
  out << stats_report(*file);
  if (!file->ok()) {
    err << "quilmar-dict: " << args[0] << ": " << file->error << "\n";
    return EXIT_FAILED;
  }
  return EXIT_OK;
}

}  // namespace

std::string dump_line(std::string_view entry) {
  std::string line;
  std::size_t start = 0;
  while (start <= entry.size()) {
    const std::size_t end = std::min(entry.find('\x13', start), entry.size());
    line += text::cp437_glyphs_to_utf8(entry.substr(start, end - start));
    if (end == entry.size()) break;
    line += '\t';
    start = end + 1;
  }
  return line;
}

int run_quilmar_dict(std::span<const std::string> args, std::string_view program_path, std::istream& in,
                     std::ostream& out, std::ostream& err) {
  if (args.empty()) return usage(err);
  const std::string& command = args[0];
  const auto rest = args.subspan(1);
  if (command == "--help" || command == "-h" || command == "help") {
    out << dict_help();
    return EXIT_OK;
  }
  if (command == "--version") {
    out << platform::version_text("quilmar-dict");
    return EXIT_OK;
  }
  if (command == "lookup") return run_lookup(rest, program_path, in, out, err);
  if (const auto help = command_help(command); help && asks_for_help(rest)) {
    out << *help;
    return EXIT_OK;
  }
  if (command == "build") return run_build(rest, out, err);
  if (command == "dump") return run_dump(rest, out, err);
  if (command == "stats") return run_stats(rest, out, err);
  return usage(err, "unknown command \"" + command + "\"");
}

int run_quilmar_dict(std::span<const std::string> args, std::string_view program_path, std::ostream& out,
                     std::ostream& err) {
  std::istringstream no_input;
  return run_quilmar_dict(args, program_path, no_input, out, err);
}

}  // namespace quilmar::tools
