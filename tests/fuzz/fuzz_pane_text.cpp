// Fuzz target: the swapper's reading of a tmux pane's text and of what display-message
// reports (both outside input). The first two bytes give a column; the rest is the text,
// read as a line, as a selection and as a pane state. A word must be valid UTF-8 that
// the text holds, apostrophes and hyphens apart, and its place must lie on the line: at
// least one character, no more than the word's bytes, starting no further from the
// cursor than the line is long.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "swap/cursor_word.h"
#include "swap/pane_word.h"
#include "text/codepage.h"

namespace {

bool valid_utf8(std::string_view text) {
  while (!text.empty()) {
    std::size_t length = 0;
    if (!quilmar::text::decode_utf8(text, length)) return false;
    text.remove_prefix(length);
  }
  return true;
}

// Each character of the word other than ' and - is in the text.
bool drawn_from(std::string_view word, std::string_view text) {
  while (!word.empty()) {
    std::size_t length = 0;
    if (!quilmar::text::decode_utf8(word, length)) return false;
    const std::string_view character = word.substr(0, length);
    if (character != "'" && character != "-" && character != " " && text.find(character) == std::string_view::npos) {
      return false;
    }
    word.remove_prefix(length);
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quilmar;
  if (size < 2) return 0;
  const int column = (data[0] | (data[1] << 8)) - 100;  // some negative columns too
  const std::string_view text(reinterpret_cast<const char*>(data + 2), size - 2);

  const std::string word = swap::word_at_column(text, column);
  if (!valid_utf8(word) || !drawn_from(word, text)) std::abort();
  const auto placed = swap::placed_word_at_column(text, column);
  if (placed.has_value() != !word.empty()) std::abort();
  if (placed) {
    const auto length = static_cast<std::size_t>(placed->place.length);
    const std::size_t reach = text.size() + static_cast<std::size_t>(column > 0 ? column : 0);
    if (placed->place.length < 1 || length > placed->word.size() ||
        static_cast<std::size_t>(placed->place.start < 0 ? -placed->place.start : placed->place.start) > reach) {
      std::abort();
    }
  }
  const std::string selected = swap::selection_word(text);
  if (!valid_utf8(selected) || !drawn_from(selected, text)) std::abort();
  if (swap::cells_between(text, column, column + 3).size() > text.size()) std::abort();
  for (char c : text::utf8_to_cp437_printable(word))
    if (static_cast<unsigned char>(c) < 0x20) std::abort();
  swap::parse_pane_state(text);
  return 0;
}
