// Running lt-paradigm, lt-proc and hunspell over word lists.
#include "importer/forms_tools.h"

#include <algorithm>

#include "importer/forms_process.h"

namespace quilmar::importer {

namespace {

// Characters that lttoolbox reads as its own marks in a pattern or a stream.
bool safe_for_lttoolbox(const std::string& word) {
  return !word.empty() && word.find_first_of("^$/\\[]<>{}@*#+~:\t\n") == std::string::npos;
}

}  // namespace

std::optional<Paradigms> analyser_paradigms(const std::vector<std::filesystem::path>& analysers,
                                            const std::set<std::string>& words, std::string& error) {
  std::string patterns;
  for (const std::string& word : words)
    if (safe_for_lttoolbox(word)) patterns += word + "<*>\n";
  Paradigms all;
  for (const std::filesystem::path& analyser : analysers) {
    const std::optional<std::string> output = run_tool({"lt-paradigm", "-a", analyser.string()}, patterns,
                                                       "lttoolbox-dev", error);
    if (!output) return std::nullopt;
    Paradigms one = paradigms_of(*output);
    all.lemmas.merge(one.lemmas);
    for (auto& [lemma, kinds] : one.forms)
      for (auto& [kind, forms] : kinds) {
        std::vector<std::string>& list = all.forms[lemma][kind];
        for (std::string& form : forms)
          if (std::find(list.begin(), list.end(), form) == list.end()) list.push_back(std::move(form));
      }
  }
  return all;
}

std::optional<std::map<std::string, std::set<std::string>>> analyser_lemmas(
    const std::vector<std::filesystem::path>& analysers, const std::set<std::string>& words, std::string& error) {
  std::string input;
  for (const std::string& word : words)
    if (safe_for_lttoolbox(word) && word.find(' ') == std::string::npos) input += word + "\n";
  std::map<std::string, std::set<std::string>> all;
  for (const std::filesystem::path& analyser : analysers) {
    const std::optional<std::string> output = run_tool({"lt-proc", analyser.string()}, input, "lttoolbox", error);
    if (!output) return std::nullopt;
    for (auto& [word, lemmas] : lemmas_of(*output)) all[word].merge(lemmas);
  }
  return all;
}

std::optional<std::set<std::string>> hunspell_rejects(const std::filesystem::path& dictionary,
                                                      const std::set<std::string>& words, std::string& error) {
  std::string input;
  for (const std::string& word : words)
    if (word.find(' ') == std::string::npos) input += word + "\n";
  const std::optional<std::string> output =
      run_tool({"hunspell", "-i", "UTF-8", "-d", dictionary.string(), "-l"}, input, "hunspell", error);
  if (!output) return std::nullopt;
  std::set<std::string> rejected;
  std::string_view text = *output;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (!line.empty()) rejected.emplace(line);
  }
  return rejected;
}

}  // namespace quilmar::importer
