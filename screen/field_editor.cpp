// Editing one fixed-length field: insert and overwrite typing, deletion, cursor moves.
#include "screen/field_editor.h"

#include <algorithm>

namespace quilmar::screen {

FieldEditor::FieldEditor(std::string_view field_template, std::string_view initial, FieldCase field_case,
                         TextInput text_input)
    : positions_(parse_template(field_template)), case_(field_case), text_input_(text_input) {
  // The template alone sets the length. From here on each change to the text keeps it, so that
  // text_ and positions_ can share an index.
  text_.assign(positions_.size(), ' ');
  text_.replace(0, std::min(initial.size(), text_.size()), initial.substr(0, text_.size()));
  cursor_ = text_end();
}

int FieldEditor::text_end() const {
  const std::size_t last = text_.find_last_not_of(' ');
  return last == std::string::npos ? 0 : static_cast<int>(last) + 1;
}

unsigned char FieldEditor::cased(unsigned char ch) const {
  const bool at_start = cursor_ == 0;
  // At the start there is no previous character, so a blank stands in for it.
  const unsigned char previous = at_start ? ' ' : static_cast<unsigned char>(text_[static_cast<std::size_t>(cursor_ - 1)]);
  return apply_case(case_, text_input_, at_start, previous, ch);
}

bool FieldEditor::would_take(unsigned char ch) const {
  // Behind the last position there is no template entry to ask, so typing is refused there.
  if (cursor_ >= length()) return false;
  return position_accepts(positions_[static_cast<std::size_t>(cursor_)], cased(ch));
}

bool FieldEditor::type(unsigned char ch, bool insert) {
  if (!would_take(ch)) return false;
  const std::size_t at = static_cast<std::size_t>(cursor_);
  const char c = static_cast<char>(cased(ch));
  if (insert) {
    // would_take has passed, so the text is not empty and back() is valid. The last blank makes
    // room: inserting x at 1 in "ab  " gives "axb ".
    if (text_.back() != ' ') return false;
    text_.insert(at, 1, c);
    text_.pop_back();
  } else {
    text_[at] = c;
  }
  ++cursor_;
  return true;
}

bool FieldEditor::backspace() {
  if (cursor_ == 0) return false;
  --cursor_;
  text_.erase(static_cast<std::size_t>(cursor_), 1);
  // The blank added at the end restores the length after the erase.
  text_.push_back(' ');
  return true;
}

bool FieldEditor::erase() {
  if (cursor_ >= length()) return false;
  text_.erase(static_cast<std::size_t>(cursor_), 1);
  text_.push_back(' ');
  return true;
}

void FieldEditor::left() {
  if (cursor_ > 0) --cursor_;
}

void FieldEditor::right() {
  if (cursor_ < length()) ++cursor_;
}

void FieldEditor::clear() {
  text_.assign(text_.size(), ' ');
  cursor_ = 0;
}

}  // namespace quilmar::screen
