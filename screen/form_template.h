// Field templates and letter case, the rules by which a form field takes typed characters.
//
// A template is a row of positions, one per character of the field: '?' takes any
// character, 'F' any character a DOS file name may hold (all but * ? ; , = + < > | / [ ]
// and the double quote), and "<...>" one of the characters listed between the brackets.
// Any other template character takes any character, like '?'; an unclosed list takes the
// rest of the template as its characters.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "screen/window_kit.h"

namespace quilmar::screen {

struct TemplatePosition {
  enum class Kind { ANY, FILE_NAME, LISTED };
  Kind kind = Kind::ANY;
  std::string listed;  // the characters a LISTED position takes
};

std::vector<TemplatePosition> parse_template(std::string_view field_template);

bool position_accepts(const TemplatePosition& position, unsigned char ch);

// The case-changed form of a character typed behind `previous` (the character before the
// cursor; at_start when the cursor is at the field's first position). MIXED gives upper
// case at the start and after a blank , - . / or _, lower case elsewhere. CP437 input
// changes case with the accent-aware maps, ASCII input with the ASCII ones.
unsigned char apply_case(FieldCase field_case, TextInput text_input, bool at_start, unsigned char previous,
                         unsigned char ch);

// Whether a key's character is typed into a field: ASCII input takes 20h to 7Eh, CP437
// input any nonzero code.
bool is_typed_character(TextInput text_input, unsigned char ch);

unsigned char upper_char(TextInput text_input, unsigned char ch);

}  // namespace quilmar::screen
