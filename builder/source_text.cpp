// Source files as numbered lines of tab-separated UTF-8 fields, and fields as the code
// page 437 text that a dictionary entry can hold.
#include "builder/source_text.h"

#include <cstdio>

#include "text/codepage.h"

namespace quilmar::builder {
namespace {

// Lines are cut at LF, so the CR of a CR LF ending is still on the last field and goes here.
// Blanks inside the text stay. The result is a view into the same characters.
std::string_view trim_blanks(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\r')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// The first character that is not blank decides: "  # x" is dropped, "a # b" is data. A line of
// tabs alone is dropped too, instead of becoming a row of empty fields.
bool is_dropped_line(std::string_view line) {
  for (char c : line) {
    if (c == ' ' || c == '\t' || c == '\r') continue;
    return c == '#';
  }
  return true;  // blanks only
}

// The byte offset of the first malformed UTF-8 sequence, or npos.
std::size_t malformed_utf8_at(std::string_view s) {
  std::size_t at = 0;
  while (at < s.size()) {
    std::size_t length = 0;
    if (!text::decode_utf8(s.substr(at), length)) return at;
    at += length;
  }
  return std::string_view::npos;
}

}  // namespace

std::string source_error(const std::string& file_name, int line, std::string_view message) {
  std::string out = file_name;
  if (line > 0) out += ":" + std::to_string(line);
  out += ": ";
  out += message;
  return out;
}

std::string describe_character(char32_t c) {
  std::string out = "'";
  // Control characters are shown as '?' so that they do not reach the message; the code after it
  // still identifies them.
  if (c >= 0x20 && c != 0x7F) {
    text::append_utf8(out, c);
  } else {
    out += "?";
  }
  char code[16];
  // The text begins with the closing quote. Even eight hex digits need only 15 bytes with the NUL,
  // so the buffer is large enough.
  std::snprintf(code, sizeof code, "' (U+%04X)", static_cast<unsigned>(c));
  return out + code;
}

bool split_source_lines(std::string_view file_text, const std::string& file_name, std::vector<SourceLine>& lines,
                        std::string& error) {
  lines.clear();
  // Must go before the first line is examined, or the mark would hide a '#' at its start or become
  // part of the first field.
  if (file_text.substr(0, 3) == "\xEF\xBB\xBF") file_text.remove_prefix(3);
  int number = 0;
  while (!file_text.empty()) {
    // Counted before any line is dropped, so numbers in messages match the lines of the file.
    ++number;
    const std::size_t end = file_text.find('\n');
    std::string_view line = file_text.substr(0, end);
    file_text = end == std::string_view::npos ? std::string_view{} : file_text.substr(end + 1);
    // Comes before the test for dropped lines, so a malformed byte in a comment is an error too.
    if (const std::size_t bad = malformed_utf8_at(line); bad != std::string_view::npos) {
      error = source_error(file_name, number,
                           "malformed UTF-8 at byte " + std::to_string(bad + 1) + " of the line");
      return false;
    }
    if (is_dropped_line(line)) continue;
    SourceLine parsed;
    parsed.number = number;
    std::size_t start = 0;
    for (;;) {
      const std::size_t tab = line.find('\t', start);
      // Empty fields are kept so that columns stay in place: "a", two tabs and "b" give three
      // fields, and a tab at the end gives an empty last one.
      parsed.fields.emplace_back(trim_blanks(line.substr(start, tab == std::string_view::npos ? tab : tab - start)));
      if (tab == std::string_view::npos) break;
      start = tab + 1;
    }
    lines.push_back(std::move(parsed));
  }
  return true;
}

std::optional<std::string> field_to_cp437(std::string_view utf8, const std::string& file_name, int line,
                                          std::string& error) {
  std::string out;
  out.reserve(utf8.size());
  std::size_t at = 0;
  while (at < utf8.size()) {
    std::size_t length = 0;
    const auto c = text::decode_utf8(utf8.substr(at), length);
    if (!c) {
      error = source_error(file_name, line, "malformed UTF-8");
      return std::nullopt;
    }
    at += length;
    if (*c < 0x20 || *c == 0x7F) {
      error = source_error(file_name, line, "the control character " + describe_character(*c) + " is not allowed");
      return std::nullopt;
    }
    const auto pc = text::unicode_to_cp437(*c);
    if (!pc) {
      error = source_error(file_name, line,
                           "the character " + describe_character(*c) + " is not in code page 437");
      return std::nullopt;
    }
    // Tested on the converted code, since code page 437 also gives printable characters low codes:
    // 0x13 is the double exclamation mark.
    if (*pc == 0x00 || *pc == 0x13) {
      error = source_error(file_name, line,
                           "the character " + describe_character(*c) +
                               " cannot be stored: its code page 437 code separates the parts of an entry");
      return std::nullopt;
    }
    // Only the existence of the Macintosh Roman form matters here; the byte appended below remains
    // the code page 437 one.
    if (!text::pc_to_mac(*pc)) {
      error = source_error(file_name, line,
                           "the character " + describe_character(*c) +
                               " has no Macintosh Roman form, in which the dictionary stores its alphabet");
      return std::nullopt;
    }
    out += static_cast<char>(*pc);
  }
  return out;
}

std::optional<long> parse_decimal(std::string_view text) {
  // Nine digits give at most 999,999,999, which fits even a 32-bit long, so the loop cannot
  // overflow. Leading zeros count as digits.
  if (text.empty() || text.size() > 9) return std::nullopt;
  long value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

}  // namespace quilmar::builder
