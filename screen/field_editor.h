// One form field being edited: its text (always as long as the field, blank-padded), the
// cursor (0 to the length; the length is behind the last position) and the rules of its
// template and case. Every operation returns false when it refuses, leaving the field as
// it was; the form then beeps.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "screen/form_template.h"

namespace quilmar::screen {

class FieldEditor {
 public:
  // The field starts with `initial` cut or blank-padded to the template's length, and the
  // cursor behind its last non-blank character.
  FieldEditor(std::string_view field_template, std::string_view initial, FieldCase field_case,
              TextInput text_input);

  int length() const { return static_cast<int>(text_.size()); }
  int cursor() const { return cursor_; }
  const std::string& text() const { return text_; }

  // Types a character at the cursor, in insert mode (the rest moves right; a field whose
  // last position is taken refuses) or in overwrite mode.
  bool type(unsigned char ch, bool insert);
  bool backspace();
  bool erase();  // the character under the cursor
  void left();
  void right();
  void home() { cursor_ = 0; }
  void end() { cursor_ = text_end(); }
  // Blanks the whole field and homes the cursor.
  void clear();

 private:
  unsigned char cased(unsigned char ch) const;
  // Whether the position at the cursor takes the character, case changed.
  bool would_take(unsigned char ch) const;
  int text_end() const;

  std::vector<TemplatePosition> positions_;
  std::string text_;
  int cursor_ = 0;
  FieldCase case_;
  TextInput text_input_;
};

}  // namespace quilmar::screen
