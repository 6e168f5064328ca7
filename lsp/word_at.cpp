// Finding the word at a place, character by character in both directions.
#include "lsp/word_at.h"

#include "text/charmap.h"
#include "text/codepage.h"

namespace quilmar::lsp {
namespace {

enum class Class { letter, joiner, other };

struct Character {
  Class kind = Class::other;
  std::size_t length = 1;
};

Character character_at(std::string_view text, std::size_t offset) {
  std::size_t length = 0;
  const std::optional<char32_t> c = text::decode_utf8(text.substr(offset), length);
  Character result{Class::other, std::max<std::size_t>(length, 1)};
  if (!c) return result;
  if (*c == U'-' || *c == U'\'' || *c == U'\u2019') {
    result.kind = Class::joiner;
  } else if (const auto b = text::unicode_to_cp437(*c); b && *c >= 0x20 && text::is_letter(*b)) {
    result.kind = Class::letter;
  }
  return result;
}

// The start of the character that ends just before `offset`.
std::size_t previous_start(std::string_view text, std::size_t offset) {
  std::size_t start = offset - 1;
  while (start > 0 && offset - start < 4 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) --start;
  return start;
}

bool is_letter_at(std::string_view text, std::size_t offset) {
  return offset < text.size() && character_at(text, offset).kind == Class::letter;
}

bool letter_before(std::string_view text, std::size_t offset) {
  return offset > 0 && is_letter_at(text, previous_start(text, offset));
}

// Extends a run over letters, and over joiners that have letters on both sides.
WordSpan extend(std::string_view text, std::size_t offset) {
  WordSpan span{offset, offset};
  while (span.begin > 0) {
    const std::size_t start = previous_start(text, span.begin);
    const Class kind = character_at(text, start).kind;
    if (kind == Class::letter || (kind == Class::joiner && letter_before(text, start))) {
      span.begin = start;
    } else {
      break;
    }
  }
  while (span.end < text.size()) {
    const Character c = character_at(text, span.end);
    if (c.kind == Class::letter || (c.kind == Class::joiner && is_letter_at(text, span.end + c.length))) {
      span.end += c.length;
    } else {
      break;
    }
  }
  return span;
}

}  // namespace

std::optional<WordSpan> word_at(std::string_view text, std::size_t offset) {
  if (offset > text.size()) return std::nullopt;
  if (is_letter_at(text, offset)) return extend(text, offset);
  if (letter_before(text, offset)) return extend(text, previous_start(text, offset));
  // A joiner inside a word ("l|'eau") belongs to it.
  if (offset < text.size() && character_at(text, offset).kind == Class::joiner && letter_before(text, offset)) {
    const WordSpan span = extend(text, previous_start(text, offset));
    if (span.end > offset) return span;
  }
  return std::nullopt;
}

std::vector<WordSpan> word_candidates(std::string_view text, WordSpan span, std::size_t offset) {
  std::vector<WordSpan> candidates{span};
  // The parts between joiners; the first that holds or touches the offset is taken.
  std::vector<WordSpan> parts{{span.begin, span.begin}};
  for (std::size_t at = span.begin; at < span.end;) {
    const Character c = character_at(text, at);
    at += c.length;
    if (c.kind == Class::joiner) {
      parts.push_back({at, at});
    } else {
      parts.back().end = at;
    }
  }
  if (parts.size() < 2) return candidates;
  for (const WordSpan& part : parts) {
    if (part.begin <= offset && offset <= part.end) {
      candidates.push_back(part);
      break;
    }
  }
  return candidates;
}

}  // namespace quilmar::lsp
