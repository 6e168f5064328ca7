// Editing the glossary source: meanings.tsv and notes.tsv appended to or renumbered as
// text, comments and blank lines kept, checked by compiling before they are written.
#include "tools/glossary_command.h"

#include <sys/stat.h>

#include <cerrno>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "builder/builder.h"
#include "platform/program_dir.h"
#include "platform/replace_file.h"
#include "platform/user_files.h"
#include "text/languages.h"
#include "tools/exit_codes.h"

namespace quilmar::tools {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view NOTES_HEADER =
    "# number\tEnglish\tFrench\tSpanish\tGerman\tItalian (the note's text in each prompt language)\n";
constexpr std::string_view MEANINGS_HEADER =
    "# number\tEnglish\tnote\tFrench\tnote\tSpanish\tnote\tGerman\tnote\tItalian\tnote\n";

int fail(std::ostream& err, std::string_view problem, int code = EXIT_USAGE) {
  err << "quilmar-dict: " << problem << "\n";
  return code;
}

bool is_data_line(std::string_view line) {
  const std::size_t first = line.find_first_not_of(" \t\r");
  return first != std::string_view::npos && line[first] != '#';
}

std::vector<std::string> split(std::string_view line, char separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = line.find(separator, start);
    parts.emplace_back(line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
  }
  return lines;
}

std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

std::optional<long> number_of(std::string_view field) {
  const std::size_t first = field.find_first_not_of(' ');
  const std::size_t last = field.find_last_not_of(' ');
  if (first == std::string_view::npos) return std::nullopt;
  field = field.substr(first, last - first + 1);
  long value = 0;
  const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
  if (error != std::errc() || end != field.data() + field.size() || value < 0) return std::nullopt;
  return value;
}

// A file of the source, or empty when it is missing; false (with the reason) when it
// exists and cannot be read.
bool read_text(const std::string& path, std::string& text, std::string& problem) {
  text.clear();
  std::error_code error;
  if (!std::filesystem::exists(path, error)) return true;
  if (!std::filesystem::is_regular_file(path, error)) {
    problem = path + " is not a regular file";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  if (!in && !in.eof()) {
    problem = path + " cannot be read";
    return false;
  }
  text = all.str();
  return true;
}

struct Source {
  builder::SourceTexts texts;
  bool has_words = false;
};

bool read_source(const glossary::GlossaryPlace& place, Source& source, std::string& problem) {
  const std::string dir = place.source_dir;
  source.texts.meanings_name = dir + std::string(glossary::MEANINGS_FILE);
  source.texts.notes_name = dir + std::string(glossary::NOTES_FILE);
  source.texts.words_name = dir + std::string(glossary::WORDS_FILE);
  if (!read_text(source.texts.meanings_name, source.texts.meanings, problem)) return false;
  if (!read_text(source.texts.notes_name, source.texts.notes, problem)) return false;
  if (!read_text(source.texts.words_name, source.texts.words, problem)) return false;
  source.has_words = !source.texts.words.empty();
  if (source.texts.meanings.empty()) source.texts.meanings = MEANINGS_HEADER;
  if (source.texts.notes.empty()) source.texts.notes = NOTES_HEADER;
  return true;
}

std::size_t meaning_count(const std::string& meanings) {
  std::size_t count = 0;
  for (const std::string& line : lines_of(meanings)) if (is_data_line(line)) ++count;
  return count;
}

std::span<const std::uint8_t> bytes_of(const std::string& text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Compiles the new source; when it compiles, writes its files and the compiled glossary.
int write_source(const glossary::GlossaryPlace& place, const Source& source, std::ostream& err) {
  const bool empty = meaning_count(source.texts.meanings) == 0;
  builder::BuildResult built;
  if (!empty) {
    built = builder::build_from_source(source.texts);
    if (!built.ok()) return fail(err, built.error, EXIT_FAILED);
  }
  // The user's directory and the glossary's folder are the user's alone (mode 0700);
  // the folders above them are made as usual.
  std::error_code error;
  const fs::path source_dir = fs::path(place.source_dir).parent_path();
  fs::create_directories(source_dir.parent_path().parent_path(), error);
  for (const fs::path& dir : {source_dir.parent_path(), source_dir})
    if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) error = std::error_code(errno, std::generic_category());
  if (error || !fs::is_directory(source_dir))
    return fail(err, place.source_dir + " cannot be made: " + (error ? error.message() : "not a directory"), EXIT_FAILED);
  const auto write = [&err](const std::string& path, std::span<const std::uint8_t> bytes) {
    std::string failure;
    if (!platform::replace_file(path, bytes, failure)) {
      fail(err, path + " not written: " + failure, EXIT_FAILED);
      return false;
    }
    return true;
  };
  // The notes first: a meaning never refers to a note the file lacks.
  if (!write(source.texts.notes_name, bytes_of(source.texts.notes))) return EXIT_FAILED;
  if (source.has_words && !write(source.texts.words_name, bytes_of(source.texts.words))) return EXIT_FAILED;
  if (!write(source.texts.meanings_name, bytes_of(source.texts.meanings))) return EXIT_FAILED;
  if (empty) {
    // Nothing to compile: the glossary is left out until a meaning is added.
    std::filesystem::remove(place.compiled, error);
    return EXIT_OK;
  }
  if (!write(place.compiled, built.bytes)) return EXIT_FAILED;
  return EXIT_OK;
}

std::optional<glossary::GlossaryPlace> place_or_fail(std::string_view program_path, std::ostream& err) {
  auto place = glossary_of(program_path);
  if (!place) fail(err, "there is no home directory for your glossary (set HOME or XDG_CONFIG_HOME)", EXIT_FAILED);
  return place;
}

// The number of the note with this English text, or a new one appended.
long note_for(builder::SourceTexts& texts, const std::string& note) {
  long highest = 0;
  for (const std::string& line : lines_of(texts.notes)) {
    if (!is_data_line(line)) continue;
    const std::vector<std::string> fields = split(line, '\t');
    const std::optional<long> number = number_of(fields[0]);
    if (!number) continue;
    highest = std::max(highest, *number);
    if (fields.size() > 1 && fields[1] == note) return *number;
  }
  const long number = highest + 1;
  std::string line = std::to_string(number);
  for (int l = 0; l < text::LANGUAGE_COUNT; ++l) line += "\t" + note;
  if (!texts.notes.empty() && texts.notes.back() != '\n') texts.notes += '\n';
  texts.notes += line + "\n";
  return number;
}

// A word or note as typed: refused when it would break the line or the entry.
std::optional<std::string> field_problem(std::string_view option, std::string_view value) {
  if (value.find_first_not_of(" ") == std::string_view::npos) return std::string(option) + " needs a word";
  if (value.find_first_of("\t\r\n") != std::string_view::npos)
    return std::string(option) + " \"" + std::string(value) + "\" holds a tab or a line end";
  if (option != "--note" && value.find('+') != std::string_view::npos)
    return std::string(option) + " \"" + std::string(value) + "\" holds a '+', which the dictionary cannot store";
  if (option == "--note" && value.front() == '#') return "--note may not begin with '#'";
  return std::nullopt;
}

}  // namespace

std::optional<glossary::GlossaryPlace> glossary_of(std::string_view program_path) {
  return glossary::glossary_place(
      platform::file_places(platform::program_dir(program_path), platform::user_dir_sources_here()));
}

bool compile_glossary_here(const std::string& source_dir, const std::string& compiled, std::string& error) {
  const builder::BuildResult result = builder::build_from_source_dir(source_dir);
  if (!result.ok()) {
    error = result.error;
    return false;
  }
  std::string failure;
  if (!platform::replace_file(compiled, result.bytes, failure)) {
    error = compiled + " not written: " + failure;
    return false;
  }
  return true;
}

int run_add(std::span<const std::string> args, std::string_view program_path, std::ostream& out, std::ostream& err) {
  text::PerLanguage<std::optional<std::string>> words;
  std::optional<std::string> note;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& option = args[i];
    if (i + 1 >= args.size()) return fail(err, option + " needs a value (add --en WORD --fr WORD ... [--note TEXT])");
    const std::string& value = args[++i];
    std::optional<int> language;
    if (option.size() == 4 && option.starts_with("--")) language = text::language_index(option.substr(2));
    if (option != "--note" && !language) return fail(err, "unknown option \"" + option + "\" (add takes --en --fr --es --de --it --note)");
    if (const auto problem = field_problem(option, value)) return fail(err, *problem);
    std::optional<std::string>& slot = language ? words[static_cast<std::size_t>(*language)] : note;
    if (slot) return fail(err, option + " is given twice");
    slot = value;
  }
  bool any = false;
  for (const auto& w : words) any = any || w.has_value();
  if (!any) return fail(err, "add needs a word in one language at least (--en, --fr, --es, --de, --it)");

  const auto place = place_or_fail(program_path, err);
  if (!place) return EXIT_FAILED;
  Source source;
  std::string problem;
  if (!read_source(*place, source, problem)) return fail(err, problem, EXIT_FAILED);
  const long note_number = note ? note_for(source.texts, *note) : 0;
  const std::size_t number = meaning_count(source.texts.meanings);
  std::string line = std::to_string(number);
  for (const auto& w : words) line += "\t" + w.value_or("") + "\t" + (w && note ? std::to_string(note_number) : "");
  if (!source.texts.meanings.empty() && source.texts.meanings.back() != '\n') source.texts.meanings += '\n';
  source.texts.meanings += line + "\n";
  if (const int code = write_source(*place, source, err); code != EXIT_OK) return code;
  out << "added meaning " << number << " to your glossary (" << place->source_dir << ")\n";
  return EXIT_OK;
}

int run_remove(std::span<const std::string> args, std::string_view program_path, std::ostream& out,
               std::ostream& err) {
  if (args.size() != 1) return fail(err, "remove needs one meaning number (see quilmar-dict glossary)");
  const std::optional<long> removed = number_of(args[0]);
  if (!removed) return fail(err, "\"" + args[0] + "\" is not a meaning number");
  const auto place = place_or_fail(program_path, err);
  if (!place) return EXIT_FAILED;
  Source source;
  std::string problem;
  if (!read_source(*place, source, problem)) return fail(err, problem, EXIT_FAILED);
  if (static_cast<std::size_t>(*removed) >= meaning_count(source.texts.meanings))
    return fail(err, "your glossary has no meaning " + args[0]);

  std::vector<std::string> meanings;
  for (const std::string& line : lines_of(source.texts.meanings)) {
    if (!is_data_line(line)) {
      meanings.push_back(line);
      continue;
    }
    std::vector<std::string> fields = split(line, '\t');
    const std::optional<long> number = number_of(fields[0]);
    if (number == removed) continue;
    if (number && *number > *removed) fields[0] = std::to_string(*number - 1);
    std::string renumbered = fields[0];
    for (std::size_t f = 1; f < fields.size(); ++f) renumbered += "\t" + fields[f];
    meanings.push_back(renumbered);
  }
  source.texts.meanings = joined(meanings);
  if (source.has_words) {
    // Each headword's numbers follow the meanings; a headword left without one goes.
    std::vector<std::string> words;
    for (const std::string& line : lines_of(source.texts.words)) {
      const std::vector<std::string> fields = split(line, '\t');
      if (!is_data_line(line) || fields.size() < 3) {
        words.push_back(line);
        continue;
      }
      std::string numbers;
      std::string rest;
      for (std::size_t f = 2; f < fields.size(); ++f) rest += fields[f] + " ";
      for (char& c : rest)
        if (c == ',') c = ' ';
      std::istringstream tokens(rest);
      for (std::string token; tokens >> token;) {
        const std::optional<long> n = number_of(token);
        if (!n) return fail(err, source.texts.words_name + ": \"" + token + "\" is not a meaning number");
        if (*n == *removed) continue;
        numbers += (numbers.empty() ? "" : " ") + std::to_string(*n > *removed ? *n - 1 : *n);
      }
      if (!numbers.empty()) words.push_back(fields[0] + "\t" + fields[1] + "\t" + numbers);
    }
    source.texts.words = joined(words);
  }
  if (const int code = write_source(*place, source, err); code != EXIT_OK) return code;
  out << "removed meaning " << *removed << " from your glossary\n";
  return EXIT_OK;
}

int run_glossary(std::span<const std::string> args, std::string_view program_path, std::ostream& out,
                 std::ostream& err) {
  if (!args.empty()) return fail(err, "glossary takes no arguments");
  const auto place = place_or_fail(program_path, err);
  if (!place) return EXIT_FAILED;
  Source source;
  std::string problem;
  if (!read_source(*place, source, problem)) return fail(err, problem, EXIT_FAILED);
  bool ready = false;
  std::string failure;
  if (!glossary::prepare_glossary(*place, compile_glossary_here, ready, failure))
    return fail(err, "your glossary cannot be used: " + failure, EXIT_FAILED);
  out << "your glossary: " << place->source_dir << "\n";
  std::size_t listed = 0;
  for (const std::string& line : lines_of(source.texts.meanings)) {
    if (!is_data_line(line)) continue;
    const std::vector<std::string> fields = split(line, '\t');
    out << fields[0];
    for (int l = 0; l < text::LANGUAGE_COUNT; ++l) {
      const std::size_t f = 1 + 2 * static_cast<std::size_t>(l);
      if (f < fields.size() && !fields[f].empty()) out << "\t" << text::LANGUAGE_CODES[static_cast<std::size_t>(l)] << ": " << fields[f];
    }
    out << "\n";
    ++listed;
  }
  if (listed == 0) out << "(no meanings yet: quilmar-dict add --en WORD --fr WORD ...)\n";
  return EXIT_OK;
}

}  // namespace quilmar::tools
