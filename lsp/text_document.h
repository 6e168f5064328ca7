// An open document as the client synchronises it: its text (UTF-8), its version, and
// the conversion between the protocol's positions (line, character) and byte offsets.
//
// Lines end at LF, CR LF or CR. A character counts in the encoding agreed at
// initialisation: UTF-16 code units (the protocol's default) or UTF-8 bytes. A position
// past the end of its line means the line's end, a line past the last the text's end; a
// position inside a character moves to the character's start.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quilmar::lsp {

enum class PositionEncoding { utf16, utf8 };

struct Position {
  std::uint32_t line = 0;
  std::uint32_t character = 0;
  bool operator==(const Position&) const = default;
};

class TextDocument {
 public:
  TextDocument(std::string text, std::int64_t version);

  const std::string& text() const { return text_; }
  std::int64_t version() const { return version_; }

  std::size_t offset_of(Position position, PositionEncoding encoding) const;
  Position position_of(std::size_t offset, PositionEncoding encoding) const;
  // The offsets where the line holding `offset` begins and ends (before its line end).
  std::size_t line_start(std::size_t offset) const;
  std::size_t line_end(std::size_t offset) const;

  // Replaces the bytes from `from` to `to` (offsets, from <= to <= size).
  void replace(std::size_t from, std::size_t to, std::string_view text, std::int64_t version);
  void replace_all(std::string text, std::int64_t version);

 private:
  void index_lines();

  std::string text_;
  std::int64_t version_ = 0;
  std::vector<std::size_t> line_starts_;  // offset of each line's first byte
};

}  // namespace quilmar::lsp
