// Document text, its line index, and position conversion.
#include "lsp/text_document.h"

#include <algorithm>

#include "text/codepage.h"

namespace quilmar::lsp {
namespace {

// The code units of a character in the encoding.
std::uint32_t units(char32_t c, std::size_t utf8_length, PositionEncoding encoding) {
  if (encoding == PositionEncoding::utf8) return static_cast<std::uint32_t>(utf8_length);
  return c >= 0x10000 ? 2u : 1u;
}

// One character at the front of s: its value (U+FFFD when malformed) and byte length.
std::pair<char32_t, std::size_t> character_at(std::string_view s) {
  std::size_t length = 0;
  const std::optional<char32_t> c = text::decode_utf8(s, length);
  return {c.value_or(U'\uFFFD'), std::max<std::size_t>(length, 1)};
}

}  // namespace

TextDocument::TextDocument(std::string text, std::int64_t version) : text_(std::move(text)), version_(version) {
  index_lines();
}

void TextDocument::index_lines() {
  line_starts_.assign(1, 0);
  for (std::size_t i = 0; i < text_.size(); ++i) {
    if (text_[i] == '\n' || (text_[i] == '\r' && (i + 1 == text_.size() || text_[i + 1] != '\n')))
      line_starts_.push_back(i + 1);
  }
}

std::size_t TextDocument::line_end(std::size_t offset) const {
  std::size_t end = std::min(offset, text_.size());
  while (end < text_.size() && text_[end] != '\n' && text_[end] != '\r') ++end;
  return end;
}

std::size_t TextDocument::line_start(std::size_t offset) const {
  const auto after = std::upper_bound(line_starts_.begin(), line_starts_.end(), std::min(offset, text_.size()));
  return *(after - 1);
}

std::size_t TextDocument::offset_of(Position position, PositionEncoding encoding) const {
  if (position.line >= line_starts_.size()) return text_.size();
  std::size_t offset = line_starts_[position.line];
  const std::size_t end = line_end(offset);
  std::uint32_t counted = 0;
  while (offset < end) {
    const auto [c, length] = character_at(std::string_view(text_).substr(offset, end - offset));
    const std::uint32_t width = units(c, length, encoding);
    if (counted + width > position.character) break;
    counted += width;
    offset += length;
  }
  return offset;
}

Position TextDocument::position_of(std::size_t offset, PositionEncoding encoding) const {
  offset = std::min(offset, text_.size());
  const auto after = std::upper_bound(line_starts_.begin(), line_starts_.end(), offset);
  const std::size_t line = static_cast<std::size_t>(after - line_starts_.begin()) - 1;
  std::size_t at = line_starts_[line];
  std::uint32_t counted = 0;
  while (at < offset) {
    const auto [c, length] = character_at(std::string_view(text_).substr(at, offset - at));
    counted += units(c, length, encoding);
    at += length;
  }
  return Position{static_cast<std::uint32_t>(line), counted};
}

void TextDocument::replace(std::size_t from, std::size_t to, std::string_view text, std::int64_t version) {
  to = std::min(to, text_.size());
  from = std::min(from, to);
  text_.replace(from, to - from, text);
  version_ = version;
  index_lines();
}

void TextDocument::replace_all(std::string text, std::int64_t version) {
  text_ = std::move(text);
  version_ = version;
  index_lines();
}

}  // namespace quilmar::lsp
