// The message text file QUILMAR.TXT and the table of message lines loaded from it.
//
// Every prompt, language name, instruction and help line of the look-up program comes
// from QUILMAR.TXT, which holds one section per prompt language. MessageTable loads one
// section and hands its lines out by number; the screens never hold the text themselves.
//
// File format (CP437 text; CR LF, LF and a lone CR all end a line):
//   - The file is read in pieces of at most 79 characters: a physical line longer than
//     that is read as two or more lines.
//   - "#####" in the first five characters begins a section, "@@@@@" ends it; the rest of
//     a mark line is free (the language's name, say). Sections count from 0 in the order
//     of their begin marks. Lines outside sections are ignored.
//   - Inside the wanted section only "@@@@@" is a mark ("#####" there is a message line).
//     Each other line is treated in this order:
//       1. a line beginning with ";;" is a comment and is skipped;
//       2. TAB becomes a blank; the line is cut at the first ";;" (a trailing remark);
//       3. trailing white space (codes 9 to 13 and 32) is removed;
//       4. every double quote is removed, so `text "` keeps the blank before the quote
//          and `" "` is a line holding one blank;
//       5. a line that is now empty is skipped and takes no number;
//       6. any other line becomes the next message line, numbered from 0.
//   - A NUL byte ends the text of the piece it is in (the rest of that piece is dropped).
//   - A section holds at most 39 lines: storing a 40th stops the load with error 4.
//
// Line numbers in use: 0-4 the language names, 5-6 the notice when QUILMAR.DCT cannot
// be opened, 7-8 and 9-10 the instructions of the source- and prompt-language choices,
// 11 the line shown while more results are pending, 12 the nearby-word list's title,
// 14-15 the notice when no nearby word is found, 16-17 the bottom lines of the main
// frame, 18-35 the help text.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace quilmar::lookup {

inline constexpr std::string_view MESSAGE_FILE_NAME = "QUILMAR.TXT";

// The message file of a program directory: program_dir followed by QUILMAR.TXT.
inline std::string message_file_path(std::string_view program_dir) {
  return std::string(program_dir) + std::string(MESSAGE_FILE_NAME);
}

inline constexpr int MESSAGE_TABLE_SIZE = 40;            // entries of the table
inline constexpr std::size_t MESSAGE_LINE_LIMIT = 79;    // characters per read and per line
inline constexpr int HELP_FIRST_LINE = 18;               // help_line(0) is message line 18
inline constexpr int HELP_LINE_LIMIT = 18;               // help lines the help screen collects

// The outcomes of load_message_section.
inline constexpr int MESSAGE_LOADED = 0;
inline constexpr int MESSAGE_FILE_NOT_FOUND = 1;     // the file cannot be opened
inline constexpr int MESSAGE_SECTION_NOT_FOUND = 2;  // end of file before the section began
inline constexpr int MESSAGE_END_MARK_MISSING = 3;   // end of file inside the section
inline constexpr int MESSAGE_TOO_MANY_LINES = 4;     // a 40th line stored before the end mark

// The text that start-up prints for a load error 1 to 4; empty for any other number.
std::string_view message_error_text(int error);

// `message_lines` with its `message_table_empty` flag: up to 40 lines of one section,
// each at most 79 CP437 bytes as read from the file, numbered without gaps from 0.
// The lines live inside the table (no allocation per line); a view handed out stays
// valid until the next load or release.
class MessageTable {
 public:
  // Empties the table, then loads section `section` (0-based) of the file at `path`.
  // Returns MESSAGE_LOADED or one of the error numbers 1 to 4; a negative section is
  // not in any file (2). A failed load keeps the lines it stored before failing.
  int load_message_section(int section, const std::string& path);

  // Empties the table; message_table_empty() is then true.
  void release_message_lines();

  // Line n, or nullopt when the section has no line n or n is outside 0 to 39.
  std::optional<std::string_view> find_line(int n) const;

  // Line n, or an empty text when there is no such line, so a screen asking for a line
  // the section lacks draws nothing.
  std::string_view message_line(int n) const;

  // Help line i: message line 18 + i, or nullopt when there is none.
  std::optional<std::string_view> help_line(int i) const;

  // Number of lines stored (0 to 40).
  int line_count() const { return count_; }

  // True at construction and after a release; false from the start of a load on, even
  // when the load fails.
  bool message_table_empty() const { return table_empty_; }

 private:
  struct Line {
    std::array<char, MESSAGE_LINE_LIMIT> text{};
    std::size_t length = 0;
  };

  // Stores the next line; returns false when it was the 40th (the table is full).
  bool store(std::string_view text);

  std::array<Line, MESSAGE_TABLE_SIZE> lines_{};
  int count_ = 0;
  bool table_empty_ = true;
};

}  // namespace quilmar::lookup
