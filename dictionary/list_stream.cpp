// The headword listing's own pass over an entry stream: the same symbols and the same
// entries as the entry decoder (scan_stream.cpp), but only the key of each entry is
// copied out; the body is not put together, its meaning numbers are counted from the
// '+' and '=' each symbol's string holds (SymbolCode::step_marks).
#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

#include "dictionary/engine_state.h"
#include "dictionary/stream_decoder.h"

namespace quilmar::dictionary {
namespace {

constexpr char SEPARATOR = static_cast<char>(format::SEPARATOR);

std::uint32_t marks_in(const char* begin, const char* end) {
  return static_cast<std::uint32_t>(std::count_if(begin, end, [](char c) { return c == '+' || c == '='; }));
}

// What is known of the entry being read: its key once the separator is met, and the
// meaning marks of its body so far.
struct EntryProgress {
  std::size_t written = 0;                          // characters of the entry so far
  std::size_t text_end = 0;                         // its first NUL: the text ends there
  std::size_t separator = std::string_view::npos;  // the first separator, once met
  std::uint32_t marks = 0;                          // '+' and '=' after the separator
};

}  // namespace

void list_stream(const SymbolCode& code, std::span<const std::uint8_t> bytes, std::string_view prefix,
                 HeadwordTable& words) {
  // Left uninitialised (it is large, and a leaf may hold a stream for a few entries):
  // only what was copied in before an entry's separator is read.
  std::array<char, format::ENTRY_BUFFER_SIZE + format::MAX_STRING_LENGTH> buffer;
  std::copy(prefix.begin(), prefix.end(), buffer.begin());
  // Every entry of the stream begins with the prefix: what it holds is found once.
  EntryProgress fresh;
  fresh.written = prefix.size();
  const std::size_t prefix_nul = prefix.find('\0');
  fresh.text_end = prefix_nul == std::string_view::npos ? format::ENTRY_BUFFER_SIZE : prefix_nul;
  const std::string_view prefix_text = prefix.substr(0, std::min(prefix.size(), fresh.text_end));
  fresh.separator = prefix_text.find(SEPARATOR);
  if (fresh.separator != std::string_view::npos)
    fresh.marks = marks_in(prefix_text.data() + fresh.separator + 1, prefix_text.data() + prefix_text.size());

  DecoderState decoder(bytes);
  EntryProgress entry = fresh;
  while (!decoder.reader.at_end()) {
    Symbol symbol;
    const std::uint64_t before = decoder.reader.consumed();
    if (code.read(decoder.reader, decoder.row, symbol) != Damage::none) break;
    if (decoder.reader.consumed() == before) break;  // a symbol of no bits would repeat for ever
    const std::span<const std::uint8_t> string = code.string(symbol);
    const std::size_t size = string.size();
    if (entry.written + size > format::ENTRY_BUFFER_SIZE) break;
    const std::size_t first_nul = code.first_nul(symbol);
    // Before the entry's first NUL the string counts up to its own first NUL.
    if (entry.text_end > entry.written) {
      if (entry.separator != std::string_view::npos) {
        entry.marks += code.step_marks(symbol);
      } else {
        // Copied at a fixed size: the buffer has room past its end, the image padding after it.
        char* at = buffer.data() + entry.written;
        std::memcpy(at, string.data(), format::MAX_STRING_LENGTH);
        const std::size_t separator = code.first_separator(symbol);
        if (separator < size) {
          entry.separator = entry.written + separator;
          entry.marks = marks_in(at + separator + 1, at + first_nul);
        }
      }
      if (first_nul < size) entry.text_end = entry.written + first_nul;
    }
    entry.written += size;
    if (string.back() == 0) {
      if (entry.separator != std::string_view::npos && entry.separator >= 2)
        words.add(std::string_view(buffer.data() + 1, entry.separator - 1), static_cast<int>(entry.marks) + 1);
      entry = fresh;
    }
  }
}

}  // namespace quilmar::dictionary
