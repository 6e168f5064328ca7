// Splitting a found entry (KEY 0x13 BODY) for lookup_entry.
#include "dictionary/split_entry.h"

#include <cstdint>

#include "dictionary/format.h"

namespace quilmar::dictionary {
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Digits accumulate as number * 10 + digit, wrapping in 32 bits as the file's numbers do.
std::int32_t as_signed(std::uint32_t value) { return static_cast<std::int32_t>(value); }

}  // namespace

void split_entry(std::string_view entry, int mode, LookupResult& out) {
  const std::size_t separator = entry.find(static_cast<char>(format::SEPARATOR));
  const std::string_view key = entry.substr(0, separator);
  // Without a separator the whole entry is the key. The test is needed because npos + 1 wraps to
  // 0, which would make the whole entry the body too.
  const std::string_view body = separator == std::string_view::npos ? std::string_view{} : entry.substr(separator + 1);
  out = LookupResult{};

  if (mode == MODE_NUMBER) {
    std::uint32_t number = 0;
    for (const char c : key) number = number * 10 + static_cast<std::uint32_t>(static_cast<unsigned char>(c) - '0');
    out.number = as_signed(number);
    out.text = body;
    return;
  }
  out.headword = key;
  if (mode == MODE_TEXT) {
    out.text = body;
    return;
  }
  std::uint32_t number = 0;
  std::size_t j = 0;
  while (j < body.size() && is_digit(body[j])) number = number * 10 + static_cast<std::uint32_t>(body[j++] - '0');
  const char mark = j < body.size() ? body[j] : '\0';
  // Negated while still unsigned, so that it wraps as the digits do: 12 becomes 4294967284, which
  // as_signed turns into -12.
  if (mark == static_cast<char>(format::NEGATIVE_MARK) || mark == '=') number = 0u - number;
  // The byte after the digits is dropped whatever it is; a body of digits alone leaves the text
  // empty.
  const std::string_view rest = j < body.size() ? body.substr(j + 1) : std::string_view{};
  out.number = as_signed(number);
  // '=' both negates and leaves a '+' in the text: "12=abc" gives -12 and "+abc", while "12+abc"
  // gives 12 and "+abc".
  out.text = (mark == '+' || mark == '=') ? "+" + std::string(rest) : std::string(rest);
}

}  // namespace quilmar::dictionary
