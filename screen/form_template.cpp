// Template positions and letter case of form fields.
#include "screen/form_template.h"

#include "text/charmap.h"

namespace quilmar::screen {
namespace {

// Backslash, colon, period and blank are absent from this set, so FILE_NAME positions take them
// and a path such as C:\A.TXT can be typed.
constexpr std::string_view NOT_IN_FILE_NAMES = "*?;,=+<>|/[]\"";

constexpr std::string_view WORD_STARTS_AFTER = " ,-./_";

unsigned char lower_char(TextInput text_input, unsigned char ch) {
  return text_input == TextInput::CP437 ? text::to_lower_char(ch) : text::to_ascii_lower(ch);
}

}  // namespace

std::vector<TemplatePosition> parse_template(std::string_view field_template) {
  std::vector<TemplatePosition> positions;
  std::size_t i = 0;
  while (i < field_template.size()) {
    const char c = field_template[i];
    // The kind starts as ANY, so '?', a stray '>' and a lower-case 'f' need no branch of their
    // own.
    TemplatePosition position;
    if (c == '<') {
      // The first '>' ends the list, so '>' itself can't be listed, and "<>" yields a position
      // that accepts nothing. For "F<YN>?", i is 1 and close is 4: "YN" is stored, i moves to 5,
      // and three positions result.
      const std::size_t close = field_template.find('>', i + 1);
      const std::size_t end = close == std::string_view::npos ? field_template.size() : close;
      position.kind = TemplatePosition::Kind::LISTED;
      position.listed = std::string(field_template.substr(i + 1, end - i - 1));
      i = close == std::string_view::npos ? end : close + 1;
    } else {
      if (c == 'F') position.kind = TemplatePosition::Kind::FILE_NAME;
      ++i;
    }
    positions.push_back(std::move(position));
  }
  return positions;
}

bool position_accepts(const TemplatePosition& position, unsigned char ch) {
  switch (position.kind) {
    case TemplatePosition::Kind::ANY:
      return true;
    case TemplatePosition::Kind::FILE_NAME:
      return NOT_IN_FILE_NAMES.find(static_cast<char>(ch)) == std::string_view::npos;
    case TemplatePosition::Kind::LISTED:
      // The match is exact: a list of "YN" refuses 'y' unless the character was upper-cased
      // beforehand.
      return position.listed.find(static_cast<char>(ch)) != std::string::npos;
  }
  return false;
}

unsigned char upper_char(TextInput text_input, unsigned char ch) {
  return text_input == TextInput::CP437 ? text::to_upper_char(ch) : text::to_ascii_upper(ch);
}

unsigned char apply_case(FieldCase field_case, TextInput text_input, bool at_start, unsigned char previous,
                         unsigned char ch) {
  switch (field_case) {
    case FieldCase::AS_TYPED:
      return ch;
    case FieldCase::UPPER:
      return upper_char(text_input, ch);
    case FieldCase::LOWER:
      return lower_char(text_input, ch);
    case FieldCase::MIXED: {
      // At the start, previous is not looked at. Typed capitals are lowered inside a word, so
      // "McKAY-lee" becomes "Mckay-Lee".
      const bool word_start = at_start || WORD_STARTS_AFTER.find(static_cast<char>(previous)) != std::string_view::npos;
      return word_start ? upper_char(text_input, ch) : lower_char(text_input, ch);
    }
  }
  return ch;
}

bool is_typed_character(TextInput text_input, unsigned char ch) {
  // Zero is the character byte of function keys and Alt combinations. Control codes such as 0Dh
  // (Enter) pass here, so this test alone doesn't separate editing keys from text.
  if (text_input == TextInput::CP437) return ch != 0;
  return ch >= 0x20 && ch <= 0x7E;
}

}  // namespace quilmar::screen
