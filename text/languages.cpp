// Reading a language's name or code.
#include "text/languages.h"

namespace quilmar::text {
namespace {

bool equal_ignoring_ascii_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  for (std::size_t i = 0; i < a.size(); ++i)
    if (lower(a[i]) != lower(b[i])) return false;
  return true;
}

}  // namespace

std::optional<int> language_index(std::string_view name) {
  for (int l = 0; l < LANGUAGE_COUNT; ++l) {
    const auto i = static_cast<std::size_t>(l);
    if (equal_ignoring_ascii_case(name, LANGUAGE_NAMES[i]) || equal_ignoring_ascii_case(name, LANGUAGE_CODES[i]) ||
        (name.size() == 1 && name[0] == static_cast<char>('0' + l)))
      return l;
  }
  return std::nullopt;
}

}  // namespace quilmar::text
