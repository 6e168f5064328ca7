// Outside text for the input field.
#include "lookup/field_text.h"

#include "lookup/lookup_state.h"

namespace quilmar::lookup {

std::string field_text(std::string_view cp437) {
  std::string text;
  for (char c : cp437) {
    const auto b = static_cast<unsigned char>(c);
    if (b >= 0x20 && b != 0x7F && text.size() < INPUT_FIELD_WIDTH) text += c;
  }
  return text;
}

}  // namespace quilmar::lookup
