// Cleaning a typed word.
#include "lookup_rules/word_cleaning.h"

#include "text/charmap.h"

namespace quilmar::lookup_rules {
namespace {

bool is_white_space(unsigned char c) { return (c >= 9 && c <= 13) || c == ' '; }

bool in_strip_set(unsigned char c) {
  const unsigned char upper = text::to_upper_char(c);
  for (char member : STRIP_SET)
    if (text::to_upper_char(static_cast<unsigned char>(member)) == upper) return true;
  return false;
}

}  // namespace

std::string clean_word(std::string_view typed) {
  std::size_t end = typed.size();
  while (end > 0 && is_white_space(static_cast<unsigned char>(typed[end - 1]))) --end;
  std::size_t begin = 0;
  while (begin < end && in_strip_set(static_cast<unsigned char>(typed[begin]))) ++begin;
  return std::string(typed.substr(begin, end - begin));
}

std::string trim_trailing_blanks(std::string_view text) {
  std::size_t end = text.size();
  while (end > 0 && text[end - 1] == ' ') --end;
  return std::string(text.substr(0, end));
}

}  // namespace quilmar::lookup_rules
