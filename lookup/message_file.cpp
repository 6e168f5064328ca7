// Loading one section of QUILMAR.TXT into the message table: the file is read in pieces
// of at most 79 characters, as a text-mode line read with an 80-byte buffer reads it,
// sections are skipped by their marks, and the wanted section's lines are cleaned and
// numbered. Any bytes at all give lines or one of the error numbers.
#include "lookup/message_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "platform/regular_file.h"

namespace quilmar::lookup {
namespace {

constexpr std::string_view BEGIN_MARK = "#####";
constexpr std::string_view END_MARK = "@@@@@";
constexpr std::string_view COMMENT = ";;";

constexpr std::array<std::string_view, 5> ERROR_TEXTS = {
    "",
    "FILE NOT FOUND",
    "TEXT NOT FOUND",
    "End Marker Missing in Text File !",
    "Too Many Text Lines in Text File !",
};

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// Hands out the file's pieces as a text-mode line read gives them: the characters up to
// the next line end (LF, or CR LF, consumed with the piece) or the first 79 characters of
// a longer line, whose remainder is the next piece. A lone CR is a character of the
// piece (message_text cuts the line there). A NUL ends the piece's text, as it ends a C
// string.
class PieceReader {
 public:
  explicit PieceReader(std::FILE* file) : file_(file) {}

  // False at the end of the file (or a read error) when nothing was left to read.
  bool next(std::string& piece) {
    piece.clear();
    bool got_any = false;
    while (piece.size() < MESSAGE_LINE_LIMIT) {
      const int c = std::getc(file_);
      if (c == EOF) break;
      got_any = true;
      if (c == '\n') break;
      if (c == '\r') {
        const int after = std::getc(file_);
        if (after == '\n') break;
        if (after != EOF) std::ungetc(after, file_);
      }
      piece += static_cast<char>(c);
    }
    piece.resize(std::min(piece.size(), piece.find('\0')));
    return got_any;
  }

 private:
  std::FILE* file_;
};

bool is_trailing_space(char c) { return c == ' ' || (c >= 9 && c <= 13); }

// The message text a piece of the wanted section leaves: empty for a comment and for a
// line that nothing remains of. Works in place on `piece`.
std::string_view message_text(std::string& piece) {
  if (piece.starts_with(COMMENT)) return {};
  std::replace(piece.begin(), piece.end(), '\t', ' ');
  // Cut at the first CR (a lone one: CR LF ended the piece) and at the first ";;".
  piece.resize(std::min({piece.size(), piece.find('\r'), piece.find(COMMENT)}));
  while (!piece.empty() && is_trailing_space(piece.back())) piece.pop_back();
  // After the trim, so that `text "` keeps its blank.
  std::erase(piece, '"');
  return piece;
}

}  // namespace

std::string_view message_error_text(int error) {
  if (error < 0 || error >= static_cast<int>(ERROR_TEXTS.size())) return {};
  return ERROR_TEXTS[static_cast<std::size_t>(error)];
}

int MessageTable::load_message_section(int section, const std::string& path) {
  release_message_lines();
  table_empty_ = false;

  // Only a regular file is read: a directory reads as nothing, and a FIFO or a device
  // would wait for a writer with the terminal already taken.
  const int fd = platform::open_regular_file(path, O_RDONLY);
  if (fd < 0) return MESSAGE_FILE_NOT_FOUND;
  const File file(::fdopen(fd, "rb"));
  if (!file) {
    ::close(fd);
    return MESSAGE_FILE_NOT_FOUND;
  }
  if (section < 0) return MESSAGE_SECTION_NOT_FOUND;

  PieceReader reader(file.get());
  std::string piece;
  piece.reserve(MESSAGE_LINE_LIMIT);

  // Skip whole sections: a begin mark inside a section and an end mark outside one
  // are ordinary lines here.
  bool inside = false;
  for (int skipped = 0; skipped < section;) {
    if (!reader.next(piece)) return MESSAGE_SECTION_NOT_FOUND;
    if (!inside && piece.starts_with(BEGIN_MARK)) {
      inside = true;
    } else if (inside && piece.starts_with(END_MARK)) {
      inside = false;
      ++skipped;
    }
  }
  do {
    if (!reader.next(piece)) return MESSAGE_SECTION_NOT_FOUND;
  } while (!piece.starts_with(BEGIN_MARK));

  for (;;) {
    if (!reader.next(piece)) return MESSAGE_END_MARK_MISSING;
    if (piece.starts_with(END_MARK)) return MESSAGE_LOADED;
    const std::string_view text = message_text(piece);
    if (text.empty()) continue;
    if (!store(text)) return MESSAGE_TOO_MANY_LINES;
  }
}

bool MessageTable::store(std::string_view text) {
  Line& line = lines_[static_cast<std::size_t>(count_)];
  line.length = std::min(text.size(), line.text.size());
  std::copy_n(text.begin(), line.length, line.text.begin());
  ++count_;
  return count_ < MESSAGE_TABLE_SIZE;
}

void MessageTable::release_message_lines() {
  for (Line& line : lines_) line.length = 0;
  count_ = 0;
  table_empty_ = true;
}

std::optional<std::string_view> MessageTable::find_line(int n) const {
  if (n < 0 || n >= count_) return std::nullopt;
  const Line& line = lines_[static_cast<std::size_t>(n)];
  return std::string_view(line.text.data(), line.length);
}

std::string_view MessageTable::message_line(int n) const { return find_line(n).value_or(std::string_view{}); }

std::optional<std::string_view> MessageTable::help_line(int i) const {
  if (i < 0 || i >= MESSAGE_TABLE_SIZE - HELP_FIRST_LINE) return std::nullopt;
  return find_line(HELP_FIRST_LINE + i);
}

}  // namespace quilmar::lookup
