// The text layer of dictionary sources: a file cut into numbered lines of tab-separated
// fields (comments and blank lines dropped), and the conversion of a field from UTF-8 to
// the code page 437 text the dictionary stores, refusing what the file cannot carry.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quilmar::builder {

struct SourceLine {
  int number = 0;                   // 1 for the first line of the file
  std::vector<std::string> fields;  // UTF-8, surrounding blanks removed
};

// Splits a source file into its data lines. Lines end with LF or CR LF; a leading UTF-8
// byte-order mark is skipped; a line whose first non-blank character is '#' and a line
// of blanks only are dropped. Malformed UTF-8 anywhere is an error naming the line.
bool split_source_lines(std::string_view file_text, const std::string& file_name, std::vector<SourceLine>& lines,
                        std::string& error);

// "file:line: message".
std::string source_error(const std::string& file_name, int line, std::string_view message);

// A field as code page 437 text. Refused, with an error naming file, line and character:
// control characters, characters code page 437 lacks, characters without a Macintosh
// Roman form (the dictionary's alphabet is stored in that code page), and characters whose
// code is the entry terminator or the key separator.
std::optional<std::string> field_to_cp437(std::string_view utf8, const std::string& file_name, int line,
                                          std::string& error);

// A character named for a message: 'é' (U+00E9).
std::string describe_character(char32_t c);

// Parses a decimal number of at most 9 digits without sign; nullopt otherwise.
std::optional<long> parse_decimal(std::string_view text);

}  // namespace quilmar::builder
