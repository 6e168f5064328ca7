// Expanding hunspell dictionary lines with unmunch.
#include "importer/freedict_hunspell.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "importer/forms_process.h"
#include "importer/freedict_archive.h"
#include "platform/child_process.h"

namespace quilmar::importer {

namespace {

constexpr std::string_view SEPARATOR = "qqqzzzquilmarseparator";

std::string_view line_word(std::string_view line) { return line.substr(0, line.find('/')); }

// Runs unmunch DIC AFF with its output into out_file, through no shell.
bool run_unmunch(const std::filesystem::path& dic, const std::filesystem::path& aff, const std::filesystem::path& out_file,
                 std::string& error) {
  platform::ChildCommand command;
  command.argv = {"unmunch", dic.string(), aff.string()};
  command.out = platform::ChildStream::write_file(out_file.string());
  command.err = platform::ChildStream::null_device();
  const platform::ChildStatus status = platform::run_child(command);
  if (status.ending == platform::ChildEnding::NOT_STARTED || status.ending == platform::ChildEnding::NO_PROCESS) {
    error = "cannot run unmunch (Debian package hunspell-tools)";
    return false;
  }
  if (!status.succeeded()) {
    error = "unmunch failed on " + aff.string();
    return false;
  }
  return true;
}

}  // namespace

std::vector<std::string> dic_lines_of(std::string_view dic_text, const std::set<std::string>& roots) {
  std::vector<std::string> lines;
  bool first = true;
  while (!dic_text.empty()) {
    const std::size_t end = dic_text.find('\n');
    std::string_view line = dic_text.substr(0, end);
    dic_text = end == std::string_view::npos ? std::string_view() : dic_text.substr(end + 1);
    if (first) {
      first = false;
      continue;
    }
    // Morphological fields follow a blank or tab; unmunch needs the word and flags only.
    line = line.substr(0, line.find_first_of(" \t\r"));
    if (line.empty() || !roots.count(std::string(line_word(line)))) continue;
    lines.emplace_back(line);
  }
  return lines;
}

std::map<std::string, std::vector<std::string>> forms_by_line(const std::vector<std::string>& lines,
                                                              std::string_view output, std::string_view separator) {
  std::map<std::string, std::vector<std::string>> forms;
  std::size_t line = 0;
  while (!output.empty() && line < lines.size()) {
    const std::size_t end = output.find('\n');
    std::string_view word = output.substr(0, end);
    output = end == std::string_view::npos ? std::string_view() : output.substr(end + 1);
    if (!word.empty() && word.back() == '\r') word.remove_suffix(1);
    // Forms may carry the flags that continue them ("chevaux/D'Q'|").
    word = line_word(word);
    if (word == separator) {
      ++line;
      continue;
    }
    const std::string root(line_word(lines[line]));
    // An elided article or preposition before the word ("l'", "dell'") makes no form of it.
    const bool elided = word.find('\'') != std::string_view::npos && root.find('\'') == std::string::npos;
    // unmunch prints the "0" that stands for an empty affix as a character ("souci0"):
    // such a form is no word, and its real form is the root or another line's.
    const auto has_digit = [](std::string_view text) {
      return std::any_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    const bool empty_affix = has_digit(word) && !has_digit(root);
    if (word.empty() || word == root || elided || empty_affix) continue;
    std::vector<std::string>& list = forms[root];
    if (std::find(list.begin(), list.end(), word) == list.end()) list.emplace_back(word);
  }
  return forms;
}

std::optional<std::map<std::string, std::vector<std::string>>> hunspell_forms(const HunspellFiles& files,
                                                                              const std::set<std::string>& roots,
                                                                              std::size_t max_forms, std::string& error) {
  const std::optional<std::string> dic = read_whole_file(files.dic);
  if (!dic) {
    error = "cannot read " + files.dic.string();
    return std::nullopt;
  }
  const std::vector<std::string> lines = dic_lines_of(*dic, roots);
  const ScratchFolder folder;
  if (folder.path().empty()) {
    error = "cannot make a temporary folder";
    return std::nullopt;
  }
  const std::filesystem::path small_dic = folder.path() / "words.dic";
  const std::filesystem::path out_file = folder.path() / "forms.txt";
  {
    std::ofstream out(small_dic, std::ios::binary);
    out << lines.size() * 2 << '\n';
    for (const std::string& line : lines) out << line << '\n' << SEPARATOR << '\n';
    if (!out.flush()) {
      error = "cannot write " + small_dic.string();
      return std::nullopt;
    }
  }
  if (!run_unmunch(small_dic, files.aff, out_file, error)) return std::nullopt;
  const std::optional<std::string> output = read_whole_file(out_file);
  if (!output) {
    error = "cannot read the forms unmunch wrote";
    return std::nullopt;
  }
  std::map<std::string, std::vector<std::string>> forms = forms_by_line(lines, *output, SEPARATOR);
  for (auto& [root, list] : forms)
    if (list.size() > max_forms) list.resize(max_forms);
  return forms;
}

}  // namespace quilmar::importer
