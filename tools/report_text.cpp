// A word's report as text: each result's heading and five rows, or for an absent word
// the "did you mean" line and the nearby-words line(s).
#include <string>

#include "tools/report_output.h"

namespace quilmar::tools {
namespace {

constexpr std::size_t NAME_COLUMN = 12;

std::size_t characters(std::string_view utf8) {
  std::size_t count = 0;
  for (const char c : utf8) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return count;
}

std::string language_list(const std::vector<int>& languages, int prompt_language) {
  std::string list;
  for (const int l : languages) list += (list.empty() ? "" : ", ") + std::string(language_name(l, prompt_language));
  return list;
}

void print_result(const WordReport& report, std::size_t index, int from, int prompt_language, std::ostream& out) {
  const ReportResult& result = report.results[index];
  out << report.typed << ": result " << index + 1 << " of " << report.results.size() << ", meaning "
      << result.meaning;
  if (from == ANY_LANGUAGE) out << ", found in " << language_list(result.found_in, prompt_language);
  out << "\n";
  if (!result.has_entry) {
    out << "  (the dictionary has no entry for this meaning)\n";
    return;
  }
  for (int l = 0; l < LANGUAGES; ++l) {
    const std::string name(language_name(l, prompt_language));
    // Pad by characters, not bytes, so that the rows line up.
    const std::size_t width = characters(name);
    const ReportRow& row = result.rows[static_cast<std::size_t>(l)];
    out << "  " << name << std::string(width < NAME_COLUMN ? NAME_COLUMN - width : 1, ' ') << row.translation
        << (row.note.empty() ? "" : "  " + row.note) << "\n";
  }
}

void print_words(const std::vector<OfferedWord>& words, bool with_language, int prompt_language, std::ostream& out) {
  for (std::size_t i = 0; i < words.size(); ++i) {
    out << (i ? ", " : " ") << words[i].word;
    if (with_language) out << " (" << language_name(words[i].language, prompt_language) << ")";
  }
  out << "\n";
}

void print_absent(const WordReport& report, int from, int prompt_language, std::ostream& out) {
  const bool any = from == ANY_LANGUAGE;
  out << report.typed << ": not found in " << (any ? "any language" : language_name(from, prompt_language)) << "\n";
  if (!report.suggestions.empty()) {
    out << "  did you mean:";
    print_words(report.suggestions, any, prompt_language, out);
  }
  for (const int language : searched_languages(from)) {
    std::vector<OfferedWord> nearby;
    for (const OfferedWord& w : report.nearby)
      if (w.language == language) nearby.push_back(w);
    const std::string label = any ? " in " + std::string(language_name(language, prompt_language)) : "";
    if (nearby.empty()) {
      out << "  no nearby words" << label << "\n";
      continue;
    }
    out << "  nearby words" << label << ":";
    print_words(nearby, false, prompt_language, out);
  }
}

}  // namespace

void print_report_text(const WordReport& report, int from, int prompt_language, std::ostream& out) {
  if (!report.found()) {
    print_absent(report, from, prompt_language, out);
    return;
  }
  for (std::size_t i = 0; i < report.results.size(); ++i) print_result(report, i, from, prompt_language, out);
}

}  // namespace quilmar::tools
