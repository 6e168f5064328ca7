// The readable notation of key codes used by tests and logs: plain characters stand for
// themselves, named keys go in angle brackets ("<Enter>", "<Alt-F1>", "<Ctrl-a>"), and
// "<0x8300>" gives any raw code.
#include <array>
#include <charconv>
#include <cstdio>

#include "screen/key_code.h"
#include "text/charmap.h"
#include "text/codepage.h"

namespace quilmar::screen {
namespace {

// Converts between key codes and their text form in both directions, around one table of names.
// Parsing walks the text from left to right: a bracketed name goes to the table, then to the Alt
// and Ctrl letter rule, then to the raw hexadecimal form, while anything outside brackets becomes
// one key per character. Naming a code tries the same table first, then the plain character, then
// the letter rule, and falls back to hexadecimal, so every code gets a name. Table lookup ignores
// case when parsing, but naming uses the table's spelling.
struct NamedKey {
  std::string_view name;
  KeyCode key;
};

// The size must equal the number of entries: a larger one would leave nameless entries at the end,
// and "<>" would match them.
constexpr std::array<NamedKey, 42> NAMED_KEYS{{
    {"Esc", keys::ESC},           {"Enter", keys::ENTER},   {"Ctrl-Enter", keys::CTRL_ENTER},
    {"Tab", keys::TAB},           {"Shift-Tab", keys::SHIFT_TAB},
    {"Backspace", keys::BACKSPACE}, {"Space", keys::SPACE},
    {"Lt", KeyCode{0x333C}},  // '<' itself, which would open a name
    {"F1", keys::F1},   {"F2", keys::F2},   {"F3", keys::F3},   {"F4", keys::F4},
    {"F5", keys::F5},   {"F6", keys::F6},   {"F7", keys::F7},   {"F8", keys::F8},
    {"F9", keys::F9},   {"F10", keys::F10},
    {"Alt-F1", KeyCode{0x6800}}, {"Alt-F2", KeyCode{0x6900}}, {"Alt-F3", KeyCode{0x6A00}},
    {"Alt-F4", KeyCode{0x6B00}}, {"Alt-F5", KeyCode{0x6C00}}, {"Alt-F6", KeyCode{0x6D00}},
    {"Alt-F7", KeyCode{0x6E00}}, {"Alt-F8", KeyCode{0x6F00}}, {"Alt-F9", KeyCode{0x7000}},
    {"Alt-F10", KeyCode{0x7100}},
    {"Home", keys::HOME}, {"Up", keys::UP},       {"PgUp", keys::PGUP}, {"Left", keys::LEFT},
    {"Right", keys::RIGHT}, {"End", keys::END},   {"Down", keys::DOWN}, {"PgDn", keys::PGDN},
    {"Ins", keys::INS},   {"Del", keys::DEL},
    {"Ctrl-Left", KeyCode{0x7300}}, {"Ctrl-Right", KeyCode{0x7400}},
    {"Ctrl-Home", KeyCode{0x7700}}, {"Ctrl-End", KeyCode{0x7500}},
}};

// "Alt-x" and "Ctrl-x" for a letter x: the letter's scan code with no character, or with
// the control character Ctrl gives it.
std::optional<KeyCode> modified_letter(std::string_view name) {
  const bool alt = name.size() == 5 && text::equal_ignoring_ascii_case(name.substr(0, 4), "Alt-");
  const bool ctrl = name.size() == 6 && text::equal_ignoring_ascii_case(name.substr(0, 5), "Ctrl-");
  if (!alt && !ctrl) return std::nullopt;
  const unsigned char letter = text::to_ascii_lower(static_cast<unsigned char>(name.back()));
  if (letter < 'a' || letter > 'z') return std::nullopt;
  // The range check above comes first because only a letter is sure to have a key to dereference
  // here.
  const std::uint16_t scan = key_for_ascii(letter)->scan();
  // With 'a' at 1E61h, "Ctrl-a" gives 1E01h and "Alt-a" 1E00h; "Ctrl-A" is the same key as
  // "Ctrl-a".
  const std::uint16_t character = ctrl ? static_cast<std::uint16_t>(letter - 'a' + 1) : 0;
  return KeyCode{static_cast<std::uint16_t>(scan << 8 | character)};
}

std::optional<KeyCode> raw_code(std::string_view name) {
  // At most four digits may follow the "0x", so the value fits 16 bits and the cast below loses
  // nothing.
  if (name.size() < 3 || name.size() > 6 || name[0] != '0' || (name[1] != 'x' && name[1] != 'X')) {
    return std::nullopt;
  }
  unsigned value = 0;
  const char* first = name.data() + 2;
  const char* last = name.data() + name.size();
  const auto [end, error] = std::from_chars(first, last, value, 16);
  // Parsing must use up the whole name, or "0x12G" would pass as 12h.
  if (error != std::errc{} || end != last) return std::nullopt;
  return KeyCode{static_cast<std::uint16_t>(value)};
}

std::optional<KeyCode> named_key(std::string_view name) {
  for (const NamedKey& named : NAMED_KEYS) {
    if (text::equal_ignoring_ascii_case(named.name, name)) return named.key;
  }
  if (auto letter = modified_letter(name)) return letter;
  return raw_code(name);
}

// A byte from 0x80 up: a UTF-8 character CP437 has, or else the CP437 byte itself.
KeyCode high_character(std::string_view rest, std::size_t& length) {
  // For example, C3h A9h (e acute) becomes key 0082h with length 2, the same key a lone byte 82h
  // gives.
  if (auto c = text::decode_utf8(rest, length); c && length > 1) {
    if (auto cp437 = text::unicode_to_cp437(*c); cp437 && *cp437 >= 0x80) {
      return KeyCode{*cp437};
    }
  }
  // Decoding may have changed length, so it is set back to one byte; the caller then takes the
  // remaining bytes of an unmapped character one at a time.
  length = 1;
  return KeyCode{static_cast<unsigned char>(rest[0])};
}

}  // namespace

// One bad part refuses the whole text, with no partial result; empty text gives an empty list.
std::optional<std::vector<KeyCode>> parse_keys(std::string_view notation) {
  std::vector<KeyCode> result;
  std::size_t i = 0;
  while (i < notation.size()) {
    const unsigned char c = static_cast<unsigned char>(notation[i]);
    if (c == '<') {
      const std::size_t close = notation.find('>', i + 1);
      if (close == std::string_view::npos) return std::nullopt;
      auto key = named_key(notation.substr(i + 1, close - i - 1));
      if (!key) return std::nullopt;
      result.push_back(*key);
      i = close + 1;
    } else if (c >= 0x80) {
      std::size_t length = 1;
      result.push_back(high_character(notation.substr(i), length));
      i += length;
    } else if (auto key = key_for_ascii(c)) {
      result.push_back(*key);
      ++i;
    } else {
      return std::nullopt;  // a control byte has no plain form
    }
  }
  return result;
}

std::string key_name(KeyCode key) {
  // The table goes before the plain form so that '<' comes out as "<Lt>", which parse_keys can
  // read back.
  for (const NamedKey& named : NAMED_KEYS) {
    if (named.key == key) return "<" + std::string(named.name) + ">";
  }
  const unsigned char c = key.character();
  // The whole code is compared, not just the character: the keypad plus, 4E2Bh, differs from the
  // main '+' in its scan code and ends up as "<0x4E2B>".
  if (auto plain = key_for_ascii(c); plain && *plain == key) return std::string(1, static_cast<char>(c));
  // Ctrl-letter and Alt-letter keys carry the letter's scan code.
  for (unsigned char letter = 'a'; letter <= 'z'; ++letter) {
    if (key_for_ascii(letter)->scan() != key.scan()) continue;
    if (c == 0) return std::string("<Alt-") + static_cast<char>(letter) + ">";
    if (c == letter - 'a' + 1) return std::string("<Ctrl-") + static_cast<char>(letter) + ">";
  }
  char buffer[16];
  // Four padded digits cover any 16-bit code and are the most raw_code accepts.
  std::snprintf(buffer, sizeof buffer, "<0x%04X>", static_cast<unsigned>(key.code));
  return buffer;
}

}  // namespace quilmar::screen
