// The sub-commands of quilmar-dict and their argument handling.
#include "tools/dict_command.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <vector>

#include "builder/builder.h"
#include "dictionary/dictionary.h"
#include "dictionary/dictionary_file.h"
#include "dictionary/file_contents.h"
#include "platform/program_version.h"
#include "platform/replace_file.h"
#include "text/codepage.h"
#include "tools/command_help.h"
#include "tools/exit_codes.h"
#include "tools/glossary_command.h"
#include "tools/lookup_command.h"
#include "tools/stats_report.h"

namespace quilmar::tools {
namespace {


// True when the arguments of a command, before a "--", ask for its help.
bool asks_for_help(std::span<const std::string> args) {
  for (const std::string& a : args) {
    if (a == "--") return false;
    if (a == "--help" || a == "-h") return true;
  }
  return false;
}

// Returns the exit code so that a caller can report and leave in one statement. Without a problem
// text only the usage line is printed, as for a call with no arguments.
int usage(std::ostream& err, std::string_view problem = {}) {
  if (!problem.empty()) err << "quilmar-dict: " << problem << "\n";
  err << dict_usage() << "\n";
  return EXIT_USAGE;
}

int run_build(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
  if (args.size() != 2) return usage(err, "build needs SOURCE_DIR and OUT.DCT");
  const builder::BuildResult result = builder::build_from_source_dir(args[0]);
  if (!result.ok()) {
    err << "quilmar-dict: " << result.error << "\n";
    return EXIT_FAILED;
  }
  if (std::string failure; !platform::replace_file(args[1], result.bytes, failure)) {
    err << "quilmar-dict: " << args[1] << " not written: " << failure << "\n";
    return EXIT_FAILED;
  }
  out << "wrote " << args[1] << ": " << result.bytes.size() << " bytes\n";
  return EXIT_OK;
}

// Why a file cannot be opened for dump and stats, as the end of a line.
std::string open_failure(const std::string& path) {
  // The error_code form reports trouble through error instead of throwing. The tests below reuse
  // this one status, and the last return is left for a regular file that still could not be
  // opened.
  std::error_code error;
  const auto status = std::filesystem::status(path, error);
  if (error || !std::filesystem::exists(status)) return "cannot be read (no such file)";
  if (std::filesystem::is_directory(status)) return "is a directory, not a dictionary file";
  if (!std::filesystem::is_regular_file(status)) return "is not a regular file";
  return "cannot be read";
}

// Reads a compiled file whole for dump and stats, handing each entry to
// entry. The exit code on failure, after one line naming the file and its fault (nothing
// else is printed); nullopt when the file was read whole.
std::optional<int> read_dictionary(const std::string& path, std::ostream& err, dictionary::FileLayout& layout,
                                   const std::function<void(std::string_view)>& entry) {
  using dictionary::Damage;
  const auto damaged = [&](Damage damage) {
    err << "quilmar-dict: " << path << ": " << dictionary::damage_text(damage) << "\n";
    return EXIT_DAMAGED;
  };
  dictionary::DictionaryFile file;
  if (const Damage opened = file.open(path); opened != Damage::none) {
    if (opened != Damage::not_openable && opened != Damage::unreadable) return damaged(opened);
    err << "quilmar-dict: " << path << ": " << open_failure(path) << "\n";
    return EXIT_USAGE;
  }
  // Every piece is checked against its checksum as it is read, the load image here.
  const auto bytes = file.region(0, file.length());
  if (!bytes) {
    if (file.damage() != Damage::none) return damaged(file.damage());
    err << "quilmar-dict: " << path << ": cannot be read\n";
    return EXIT_USAGE;
  }
  if (const Damage image = file.verify_load_image(*bytes); image != Damage::none) return damaged(image);
  const dictionary::ReadOutcome outcome = dictionary::read_file_contents(*bytes, layout, entry);
  if (!outcome.ok()) {
    err << "quilmar-dict: " << path << ": " << outcome.message() << "\n";
    return EXIT_DAMAGED;
  }
  return std::nullopt;
}

// check FILE: the whole file against its checksums and the format, every entry decoded.
int run_check(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
  if (args.size() != 1) return usage(err, "check needs FILE");
  dictionary::FileLayout layout;
  std::size_t entries = 0;
  if (const auto failed = read_dictionary(args[0], err, layout, [&](std::string_view) { ++entries; })) return *failed;
  dictionary::DictionaryFile file;
  const bool checksums = file.open(args[0]) == dictionary::Damage::none && file.has_checksums();
  out << args[0] << ": sound, " << entries << " entries, "
      << (checksums ? "every checksum matches" : "without checksums (the format alone was checked)") << "\n";
  return EXIT_OK;
}

int run_dump(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
  if (args.size() != 1) return usage(err, "dump needs FILE");
  dictionary::FileLayout layout;
  // The file is checked whole before anything is listed, so a damaged file prints only
  // its error line.
  if (const auto failed = read_dictionary(args[0], err, layout, [](std::string_view) {})) return *failed;
  // The second pass reads the file from disk again, so it can still fail if the file changed in
  // between; value_or then passes that code on, and turns nullopt into 0.
  const auto listed = read_dictionary(args[0], err, layout, [&](std::string_view e) { out << dump_line(e) << "\n"; });
  return listed.value_or(EXIT_OK);
}

int run_stats(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
  if (args.size() != 1) return usage(err, "stats needs FILE");
  dictionary::FileLayout layout;
  NamespaceCounts counts;
  // The same pass fills layout and counts. On failure counts may be partly filled, but the
  // function leaves before the report uses them.
  if (const auto failed = read_dictionary(args[0], err, layout, [&](std::string_view e) { counts.add(e); }))
    return *failed;
  out << stats_report(layout, counts);
  return EXIT_OK;
}

}  // namespace

std::string dump_line(std::string_view entry) {
  std::string line;
  std::size_t start = 0;
  // The <= lets an empty last field through: for "a\x13" the second round starts at 2, the entry's
  // size, adds nothing and stops, giving "a" and a tab.
  while (start <= entry.size()) {
    const std::size_t end = std::min(entry.find('\x13', start), entry.size());
    // Fields are converted one by one and the tab is added afterwards, since the conversion would
    // draw a tab as a glyph. A line feed inside a field becomes a glyph too, so an entry stays on
    // one line.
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
  if (command == "--version" || command == "-V") {
    out << platform::version_text("quilmar-dict");
    return EXIT_OK;
  }
  if (command == "lookup") return run_lookup(rest, program_path, in, out, err);
  if (const auto help = command_help(command); help && asks_for_help(rest)) {
    out << *help;
    return EXIT_OK;
  }
  if (command == "build") return run_build(rest, out, err);
  if (command == "add") return run_add(rest, program_path, out, err);
  if (command == "remove") return run_remove(rest, program_path, out, err);
  if (command == "glossary") return run_glossary(rest, program_path, out, err);
  if (command == "dump") return run_dump(rest, out, err);
  if (command == "stats") return run_stats(rest, out, err);
  if (command == "check") return run_check(rest, out, err);
  return usage(err, "unknown command \"" + command + "\"");
}

int run_quilmar_dict(std::span<const std::string> args, std::string_view program_path, std::ostream& out,
                     std::ostream& err) {
  // An empty stream stands in for standard input, so a lookup that reads its words from there
  // meets the end at once instead of waiting.
  std::istringstream no_input;
  return run_quilmar_dict(args, program_path, no_input, out, err);
}

}  // namespace quilmar::tools
