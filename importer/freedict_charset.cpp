// The storable character set and the transliteration table.
#include "importer/freedict_charset.h"

#include <array>

#include "text/charmap.h"
#include "text/codepage.h"

namespace quilmar::importer {

namespace {

struct Transliteration {
  char32_t from;
  std::string_view to;
};

// Letters of French, Spanish, German and Italian (and the odd loan word) that code page
// 437 or the Macintosh Roman conversion lack, and punctuation with a plain form.
constexpr std::array<Transliteration, 44> TRANSLITERATIONS{{
    {U'œ', "oe"}, {U'Œ', "Oe"}, {U'À', "A"}, {U'Á', "A"}, {U'Â', "A"}, {U'Ã', "A"},
    {U'ã', "a"},  {U'È', "E"},  {U'Ê', "E"}, {U'Ë', "E"}, {U'Ì', "I"}, {U'Í', "I"},
    {U'Î', "I"},  {U'Ï', "I"},  {U'Ò', "O"}, {U'Ó', "O"}, {U'Ô', "O"}, {U'Õ', "O"},
    {U'õ', "o"},  {U'Ù', "U"},  {U'Ú', "U"}, {U'Û', "U"}, {U'Ý', "Y"}, {U'ý', "y"},
    {U'Ÿ', "Y"},  {U'ø', "o"},  {U'Ø', "O"}, {U'š', "s"}, {U'Š', "S"}, {U'ž', "z"},
    {U'Ž', "Z"},  {U'č', "c"},  {U'\u2010', "-"}, {U'\u2011', "-"}, {U'\u2012', "-"},
    {U'\u2013', "-"}, {U'\u2014', "-"}, {U'\u2018', "'"}, {U'\u2019', "'"},
    {U'\u201C', "\""}, {U'\u201D', "\""}, {U'\u00A0', " "}, {U'\u202F', " "}, {U'\u00B4', "'"},
}};

}  // namespace

bool is_storable(char32_t c) {
  const std::optional<unsigned char> pc = text::unicode_to_cp437(c);
  if (!pc || *pc < 0x20 || *pc == 0x7F) return false;
  return text::pc_to_mac(*pc).has_value();
}

std::optional<std::string> storable_text(std::string_view utf8, bool& transliterated) {
  transliterated = false;
  std::string out;
  while (!utf8.empty()) {
    std::size_t length = 0;
    const std::optional<char32_t> c = text::decode_utf8(utf8, length);
    if (!c) return std::nullopt;
    utf8.remove_prefix(length);
    if (is_storable(*c)) {
      text::append_utf8(out, *c);
      continue;
    }
    bool replaced = false;
    for (const Transliteration& t : TRANSLITERATIONS) {
      if (t.from == *c) {
        out += t.to;
        replaced = true;
        break;
      }
    }
    if (!replaced) return std::nullopt;
    transliterated = true;
  }
  return out;
}

std::string folded_word(std::string_view utf8) {
  std::string pc;
  while (!utf8.empty()) {
    std::size_t length = 0;
    const std::optional<char32_t> c = text::decode_utf8(utf8, length);
    utf8.remove_prefix(std::max<std::size_t>(length, 1));
    const std::optional<unsigned char> b = c ? text::unicode_to_cp437(*c) : std::nullopt;
    pc += b ? static_cast<char>(*b) : '.';
  }
  return text::folded(pc);
}

}  // namespace quilmar::importer
