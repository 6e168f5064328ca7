// A word's report as text: each result's heading and five rows, or for an absent word
// the "did you mean" line and the nearby-words line(s). Built by appending to one
// string, which the caller writes out whole.
#include <charconv>
#include <string>

#include "tools/report_output.h"

namespace quilmar::tools {
namespace {

// Writes a report in one of two shapes, chosen by whether it has results: append_result once for
// each result, or append_absent once. Both only append to the caller's string, so several reports
// can be gathered in it. When ANY_LANGUAGE was searched, languages are named beside results,
// suggestions and nearby lists; for a single language those labels are left out.
constexpr std::size_t NAME_COLUMN = 12;

// Counts the bytes that begin a character: UTF-8 continuation bytes have 10 as their top two bits,
// so masking them with 0xC0 gives 0x80. "Français" is 9 bytes and counts as 8.
std::size_t characters(std::string_view utf8) {
  std::size_t count = 0;
  for (const char c : utf8) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return count;
}

template <typename Number>
void append_number(std::string& out, Number value) {
  // Room for any 64-bit integer with its sign. to_chars writes no closing NUL, so the digits are
  // appended by their range.
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  out.append(digits, end);
}

void append_language_list(std::string& out, const std::vector<int>& languages, int prompt_language) {
  for (std::size_t i = 0; i < languages.size(); ++i) {
    if (i > 0) out += ", ";
    out += text::language_name(languages[i], prompt_language);
  }
}

void append_hex_escape(std::string& out, unsigned value) {
  constexpr char DIGITS[] = "0123456789ABCDEF";
  out += "\\x";
  out += DIGITS[(value >> 4) & 0xF];
  out += DIGITS[value & 0xF];
}

}  // namespace

std::string terminal_safe(std::string_view text) {
  std::string safe;
  safe.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x20 || c == 0x7F) {
      append_hex_escape(safe, c);
    } else if (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) <= 0x9F &&
               static_cast<unsigned char>(text[i + 1]) >= 0x80) {
      append_hex_escape(safe, static_cast<unsigned char>(text[++i]));  // a C1 control in UTF-8
    } else {
      safe += static_cast<char>(c);
    }
  }
  return safe;
}

namespace {

void append_result(const WordReport& report, std::size_t index, int from, int prompt_language, std::string& out) {
  const ReportResult& result = report.results[index];
  out += terminal_safe(report.typed);
  out += ": result ";
  append_number(out, index + 1);
  out += " of ";
  append_number(out, report.results.size());
  out += ", meaning ";
  append_number(out, result.meaning);
  if (result.source == lookup_rules::DictionarySource::glossary) out += " of your glossary";
  if (from == ANY_LANGUAGE) {
    out += ", found in ";
    append_language_list(out, result.found_in, prompt_language);
  }
  out += '\n';
  if (!result.has_entry()) {
    out += "  (the dictionary has no entry for this meaning)\n";
    return;
  }
  for (int l = 0; l < text::LANGUAGE_COUNT; ++l) {
    if (report.shown_row != ALL_ROWS && l != report.shown_row) continue;
    const std::string_view name = text::language_name(l, prompt_language);
    // Pad by characters, not bytes, so that the rows line up.
    const std::size_t width = characters(name);
    const std::string_view note = result.rows->note(l);
    out += "  ";
    out += name;
    out.append(width < NAME_COLUMN ? NAME_COLUMN - width : 1, ' ');
    out += result.rows->translation(l);
    if (!note.empty()) {
      out += "  ";
      out += note;
    }
    out += '\n';
  }
}

void append_words(const std::vector<OfferedWord>& words, bool with_language, int prompt_language, std::string& out) {
  for (std::size_t i = 0; i < words.size(); ++i) {
    out += i ? ", " : " ";
    out += words[i].word;
    if (with_language) {
      out += " (";
      out += text::language_name(words[i].language, prompt_language);
      out += ")";
    }
  }
  out += '\n';
}

void append_absent(const WordReport& report, int from, int prompt_language, std::string& out) {
  const bool any = from == ANY_LANGUAGE;
  out += terminal_safe(report.typed);
  out += ": not found in ";
  out += any ? std::string_view("any language") : text::language_name(from, prompt_language);
  out += '\n';
  if (!report.suggestions.empty()) {
    out += "  did you mean:";
    append_words(report.suggestions, any, prompt_language, out);
  }
  for (const int language : searched_languages(from)) {
    std::vector<OfferedWord> nearby;
    for (const OfferedWord& w : report.nearby)
      if (w.language == language) nearby.push_back(w);
    std::string label;
    if (any) {
      label = " in ";
      label += text::language_name(language, prompt_language);
    }
    if (nearby.empty()) {
      out += "  no nearby words";
      out += label;
      out += '\n';
      continue;
    }
    out += "  nearby words";
    out += label;
    out += ":";
    append_words(nearby, false, prompt_language, out);
  }
}

}  // namespace

void append_report_text(const WordReport& report, int from, int prompt_language, std::string& out) {
  if (!report.found()) {
    append_absent(report, from, prompt_language, out);
    return;
  }
  for (std::size_t i = 0; i < report.results.size(); ++i) append_result(report, i, from, prompt_language, out);
}

}  // namespace quilmar::tools
