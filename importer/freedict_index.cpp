// Reading dictd index lines and their base-64 numbers.
#include "importer/freedict_index.h"

namespace quilmar::importer {

namespace {

std::optional<unsigned> digit_value(char c) {
  if (c >= 'A' && c <= 'Z') return static_cast<unsigned>(c - 'A');
  if (c >= 'a' && c <= 'z') return static_cast<unsigned>(c - 'a' + 26);
  if (c >= '0' && c <= '9') return static_cast<unsigned>(c - '0' + 52);
  if (c == '+') return 62u;
  if (c == '/') return 63u;
  return std::nullopt;
}

constexpr std::size_t MAX_DIGITS = 8;  // 48 bits

}  // namespace

std::optional<std::uint64_t> decode_dictd_number(std::string_view digits) {
  if (digits.empty() || digits.size() > MAX_DIGITS) return std::nullopt;
  std::uint64_t value = 0;
  for (char c : digits) {
    const std::optional<unsigned> d = digit_value(c);
    if (!d) return std::nullopt;
    value = value * 64 + *d;
  }
  return value;
}

std::optional<IndexLine> parse_index_line(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  const std::size_t first_tab = line.find('\t');
  if (first_tab == std::string_view::npos || first_tab == 0) return std::nullopt;
  const std::size_t second_tab = line.find('\t', first_tab + 1);
  if (second_tab == std::string_view::npos) return std::nullopt;
  std::string_view length_field = line.substr(second_tab + 1);
  // dictfmt may add a fourth field (the original headword) after the length.
  if (const std::size_t third_tab = length_field.find('\t'); third_tab != std::string_view::npos)
    length_field = length_field.substr(0, third_tab);
  const auto offset = decode_dictd_number(line.substr(first_tab + 1, second_tab - first_tab - 1));
  const auto length = decode_dictd_number(length_field);
  if (!offset || !length) return std::nullopt;
  return IndexLine{std::string(line.substr(0, first_tab)), *offset, *length};
}

IndexParse parse_index(std::string_view text) {
  IndexParse result;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (line.empty() || line == "\r") continue;
    if (line.starts_with("00database") || line.starts_with("00-database")) continue;
    if (std::optional<IndexLine> parsed = parse_index_line(line))
      result.lines.push_back(std::move(*parsed));
    else
      ++result.bad_lines;
  }
  return result;
}

}  // namespace quilmar::importer
