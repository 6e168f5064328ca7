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
#include "platform/program_dir.h"
#include "platform/replace_file.h"
#include "text/codepage.h"
#include "tools/meaning_lookup.h"
#include "tools/stats_report.h"

namespace quilmar::tools {
namespace {

constexpr int EXIT_OK = 0;
constexpr int EXIT_FAILED = 1;
constexpr int EXIT_USAGE = 2;

constexpr std::string_view USAGE =
    "usage: quilmar-dict build SOURCE_DIR OUT.DCT | lookup [--dict FILE] [--from LANG] [--prompt LANG] WORD... | "
    "dump FILE | stats FILE";

int usage(std::ostream& err, std::string_view problem = {}) {
  if (!problem.empty()) err << "quilmar-dict: " << problem << "\n";
  err << USAGE << "\n";
  return EXIT_USAGE;
}

int run_build(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
  if (args.size() != 2) return usage(err, "build needs SOURCE_DIR and OUT.DCT");
  const builder::BuildResult result = builder::build_from_source_dir(args[0]);
  if (!result.ok()) {
    err << "quilmar-dict: " << result.error << "\n";
    return EXIT_FAILED;
  }
  if (const auto failure = platform::replace_file(args[1], result.bytes)) {
    err << "quilmar-dict: " << args[1] << " not written: " << *failure << "\n";
    return EXIT_FAILED;
  }
  out << "wrote " << args[1] << ": " << result.bytes.size() << " bytes\n";
  return EXIT_OK;
}

// Why a file cannot be opened for dump and stats, as the end of a line.
std::string open_failure(const std::string& path) {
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
  dictionary::DictionaryFile file;
  if (file.open(path) != dictionary::Damage::none) {
    err << "quilmar-dict: " << path << ": " << open_failure(path) << "\n";
    return EXIT_USAGE;
  }
  const auto bytes = file.region(0, file.length());
  if (!bytes) {
    err << "quilmar-dict: " << path << ": cannot be read\n";
    return EXIT_USAGE;
  }
  const dictionary::ReadOutcome outcome = dictionary::read_file_contents(*bytes, layout, entry);
  if (!outcome.ok()) {
    err << "quilmar-dict: " << path << ": " << outcome.message() << "\n";
    return EXIT_FAILED;
  }
  return std::nullopt;
}

int run_dump(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
  if (args.size() != 1) return usage(err, "dump needs FILE");
  dictionary::FileLayout layout;
  // The file is checked whole before anything is listed, so a damaged file prints only
  // its error line.
  if (const auto failed = read_dictionary(args[0], err, layout, [](std::string_view) {})) return *failed;
  const auto listed = read_dictionary(args[0], err, layout, [&](std::string_view e) { out << dump_line(e) << "\n"; });
  return listed.value_or(EXIT_OK);
}

int run_stats(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
  if (args.size() != 1) return usage(err, "stats needs FILE");
  dictionary::FileLayout layout;
  NamespaceCounts counts;
  if (const auto failed = read_dictionary(args[0], err, layout, [&](std::string_view e) { counts.add(e); }))
    return *failed;
  out << stats_report(layout, counts);
  return EXIT_OK;
}

struct LookupOptions {
  std::string dictionary;
  int from = 0;
  int prompt = 0;
  std::vector<std::string> words;
};

// Parses the options of lookup; false (after the usage message) on a bad argument.
bool parse_lookup(std::span<const std::string> args, std::string_view program_path, LookupOptions& options,
                  std::ostream& err) {
  options.dictionary = platform::program_dir(program_path) + "QUILMAR.DCT";
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    std::string name;
    std::string value;
    if (a == "--") {
      options.words.insert(options.words.end(), args.begin() + static_cast<std::ptrdiff_t>(i) + 1, args.end());
      break;
    }
    if (a.rfind("--", 0) != 0) {
      options.words.push_back(a);
      continue;
    }
    const std::size_t equals = a.find('=');
    name = a.substr(0, equals);
    if (equals != std::string::npos) {
      value = a.substr(equals + 1);
    } else if (i + 1 < args.size()) {
      value = args[++i];
    } else {
      usage(err, name + " needs a value");
      return false;
    }
    if (name == "--dict") {
      options.dictionary = value;
    } else if (name == "--from" || name == "--prompt") {
      const auto language = builder::language_index(value);
      if (!language) {
        usage(err, "unknown language \"" + value + "\" (English, French, Spanish, German, Italian, en, fr, es, de, it or 0 to 4)");
        return false;
      }
      (name == "--from" ? options.from : options.prompt) = *language;
    } else {
      usage(err, "unknown option " + name);
      return false;
    }
  }
  if (options.words.empty()) {
    usage(err, "lookup needs a WORD");
    return false;
  }
  return true;
}

std::string to_screen_text(std::string_view cp437) { return text::cp437_glyphs_to_utf8(cp437); }

// Looks one typed word up; true when it was found.
bool look_up_word(dictionary::DictionaryEngine& engine, const LookupOptions& options, const std::string& typed,
                  const std::string& word, std::ostream& out) {
  const std::string key = word_key(options.from, word);
  // No match gives no numbers: the word search's first match answers what an existence
  // test would (same rule, same retries), so none is made before it.
  const std::vector<std::int32_t> numbers = collect_meaning_numbers(engine, key);
  if (numbers.empty()) {
    out << typed << ": not found in " << language_name(options.from, 0) << "; ";
    const std::vector<std::string> nearby = nearby_words(engine, key);
    if (nearby.empty()) {
      out << "no nearby words\n";
    } else {
      out << "nearby words:";
      for (std::size_t i = 0; i < nearby.size(); ++i) out << (i ? ", " : " ") << to_screen_text(nearby[i]);
      out << "\n";
    }
    return false;
  }
  for (std::size_t r = 0; r < numbers.size(); ++r) {
    out << typed << ": result " << r + 1 << " of " << numbers.size() << ", meaning " << numbers[r] << "\n";
    const auto meaning = fetch_meaning(engine, numbers[r], options.prompt);
    if (!meaning) {
      out << "  (the dictionary has no entry for this meaning)\n";
      continue;
    }
    for (int l = 0; l < LANGUAGES; ++l) {
      const std::string name(language_name(l, options.prompt));
      std::string row = "  " + name;
      // Pad by characters, not bytes, so that the rows line up.
      std::size_t width = 0;
      for (const char c : name) width += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
      row.append(width < 12 ? 12 - width : 1, ' ');
      out << row << to_screen_text(meaning->rows[static_cast<std::size_t>(l)].line()) << "\n";
    }
  }
  return true;
}

int run_lookup(std::span<const std::string> args, std::string_view program_path, std::ostream& out,
               std::ostream& err) {
  LookupOptions options;
  if (!parse_lookup(args, program_path, options, err)) return EXIT_USAGE;
  std::vector<std::string> words;
  for (const std::string& typed : options.words) {
    std::size_t bad = 0;
    const auto cp437 = text::utf8_to_cp437(typed, &bad);
    if (!cp437) return usage(err, "\"" + typed + "\" holds a character that cannot be typed in code page 437");
    const std::string word = clean_typed_word(*cp437);
    if (word.empty()) return usage(err, "\"" + typed + "\" holds no word");
    words.push_back(word);
  }
  dictionary::DictionaryEngine engine;
  if (const int code = engine.open_dictionary(options.dictionary); code != dictionary::FOUND) {
    err << "quilmar-dict: " << options.dictionary << ": cannot open the dictionary (code " << code << ")\n";
    return EXIT_USAGE;
  }
  bool all_found = true;
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (i > 0) out << "\n";
    all_found = look_up_word(engine, options, options.words[i], words[i], out) && all_found;
  }
  // No close_dictionary: closing would first count the entries, which nothing here
  // needs; the engine releases the dictionary when it goes.
  return all_found ? EXIT_OK : EXIT_FAILED;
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

int run_quilmar_dict(std::span<const std::string> args, std::string_view program_path, std::ostream& out,
                     std::ostream& err) {
  if (args.empty()) return usage(err);
  const std::string& command = args[0];
  const auto rest = args.subspan(1);
  if (command == "--help" || command == "-h" || command == "help") {
    out << USAGE << "\n";
    return EXIT_OK;
  }
  if (command == "build") return run_build(rest, out, err);
  if (command == "lookup") return run_lookup(rest, program_path, out, err);
  if (command == "dump") return run_dump(rest, out, err);
  if (command == "stats") return run_stats(rest, out, err);
  return usage(err, "unknown command \"" + command + "\"");
}

}  // namespace quilmar::tools
