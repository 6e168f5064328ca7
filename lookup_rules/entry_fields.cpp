// Splitting numbered entries into their language fields.
#include "lookup_rules/entry_fields.h"

namespace quilmar::lookup_rules {
namespace {

std::optional<int> parse_note(std::string_view digits) {
  if (digits.empty() || digits[0] == '0') return std::nullopt;
  int value = 0;
  std::size_t i = 0;
  // Note numbers are small; a run of digits too long for a note is no note.
  for (; i < digits.size() && digits[i] >= '0' && digits[i] <= '9'; ++i) {
    if (value > 99'999'999) return std::nullopt;
    value = value * 10 + (digits[i] - '0');
  }
  if (i == 0) return std::nullopt;
  return value;
}

}  // namespace

std::vector<EntryField> split_entry_fields(std::string_view text, std::size_t limit) {
  std::vector<EntryField> fields;
  std::size_t pos = 0;
  while (fields.size() < limit && pos <= text.size()) {
    const std::size_t end = std::min(text.find(FIELD_SEPARATOR, pos), text.size());
    const std::string_view field = text.substr(pos, end - pos);
    const std::size_t plus = field.find('+');
    EntryField out;
    out.translation = std::string(field.substr(0, plus));
    if (plus != std::string_view::npos) out.note = parse_note(field.substr(plus + 1));
    fields.push_back(std::move(out));
    if (end == text.size()) break;
    pos = end + 1;
  }
  return fields;
}

}  // namespace quilmar::lookup_rules
