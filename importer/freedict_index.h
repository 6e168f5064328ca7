// The dictd index of a FreeDict dictionary: one line per headword, "headword TAB offset
// TAB length", where offset and length are numbers written in dictd's base-64 digits
// (A-Z a-z 0-9 + /, most significant digit first) and point into the uncompressed
// .dict text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quilmar::importer {

struct IndexLine {
  std::string headword;
  std::uint64_t offset = 0;
  std::uint64_t length = 0;
};

// The value of a dictd base-64 number; nullopt when it is empty, holds another character
// or does not fit 48 bits (no dictionary file is that large).
std::optional<std::uint64_t> decode_dictd_number(std::string_view digits);

// One index line (without its line end); nullopt when it lacks a field or a number is bad.
std::optional<IndexLine> parse_index_line(std::string_view line);

struct IndexParse {
  std::vector<IndexLine> lines;
  std::size_t bad_lines = 0;  // lines that were not index lines, skipped
};

// Every line of an index file; the "00database..." lines that dictfmt adds for the
// database's own information are left out.
IndexParse parse_index(std::string_view text);

}  // namespace quilmar::importer
