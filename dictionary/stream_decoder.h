// The one decoder of entry streams: the loop that turns a stream's symbols into entries,
// for every reader of the engine. Its state is one record (the bit reader over the
// stream's bytes and the row that carries over from symbol to symbol); each complete
// entry goes to a sink, which does what its reader wants with it: keep the stream's
// entries for the searches and the nearby list, take the headwords for the listing, the
// meaning numbers for the entry count, hand every entry to the whole-file reader.
//
// One policy for how a stream ends, whoever reads it:
//   - an entry is its text up to its first NUL, the prefix included; it is handed to the
//     sink when the symbol whose string ends in NUL is read;
//   - an entry that would pass 2,047 characters and its NUL (counting every string's
//     bytes whole) ends the stream with Damage::long_entry; it is not handed on;
//   - bits after the last complete entry that run out inside a code, or fewer than 8 of
//     them that read as an invalid code, are the stream's padding: it ends soundly;
//   - any other invalid code ends the stream with its damage.
// The entries before an end are handed on in every case.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>

#include "dictionary/bit_reader.h"
#include "dictionary/damage.h"
#include "dictionary/format.h"
#include "dictionary/symbol_code.h"

namespace quilmar::dictionary {

struct DecoderState {
  explicit DecoderState(std::span<const std::uint8_t> stream) : reader(stream) {}
  BitReader reader;
  int row = 0;  // a stream starts with row 0
};

// How the decoding of a stream ended: Damage::none when it ended soundly (or the sink
// asked to stop, stopped), else the damage that ended it.
struct StreamEnd {
  Damage damage = Damage::none;
  bool stopped = false;
  bool sound() const { return damage == Damage::none; }
};

// How symbols are read: through the fast code table, or by the node walk alone (to check
// one against the other).
enum class SymbolReading { table, walk };

// Decodes the stream behind prefix (its entries' first characters, from the index path),
// handing each entry to sink, a callable bool(std::string_view entry) that returns true
// to stop. The ends follow the policy above.
template <typename Sink>
StreamEnd decode_entries(const SymbolCode& code, std::span<const std::uint8_t> bytes, std::string_view prefix,
                         Sink&& sink, SymbolReading reading = SymbolReading::table) {
  if (prefix.size() > format::MAX_ENTRY_CHARS) return StreamEnd{Damage::long_entry};
  // Left uninitialised (a stream may hold a few entries only): only the bytes written
  // for the entry are read. A whole string fits after the last character, for copies of
  // fixed size.
  std::array<char, format::ENTRY_BUFFER_SIZE + format::MAX_STRING_LENGTH> buffer;
  std::memcpy(buffer.data(), prefix.data(), prefix.size());
  const std::size_t start = prefix.size();

  DecoderState state(bytes);
  std::size_t written = start;
  std::uint64_t entry_end = 0;    // bits up to the end of the last complete entry
  while (!state.reader.at_end()) {
    const std::uint64_t before = state.reader.consumed();
    Symbol symbol;
    Damage d = reading == SymbolReading::walk ? code.read_by_walk(state.reader, state.row, symbol)
                                              : code.read(state.reader, state.row, symbol);
    // A symbol that takes no bits would repeat for ever.
    if (d == Damage::none && state.reader.consumed() == before) d = Damage::looping_code;
    if (d != Damage::none) {
      const std::uint64_t trailing = 8 * std::uint64_t{bytes.size()} - entry_end;
      if (d == Damage::stream_ended || trailing < 8) return StreamEnd{};
      return StreamEnd{d};
    }
    const std::span<const std::uint8_t> string = code.string(symbol);
    const std::size_t size = string.size();
    if (written + size > format::ENTRY_BUFFER_SIZE) return StreamEnd{Damage::long_entry};
    // Copied at a fixed size: the buffer has room past its end, the image padding after it.
    std::memcpy(buffer.data() + written, string.data(), format::MAX_STRING_LENGTH);
    written += size;
    if (string.back() == 0) {
      entry_end = state.reader.consumed();
      // The text ends at its first NUL: the last string's, or one before it.
      if (sink(std::string_view(buffer.data(), ::strnlen(buffer.data(), written)))) return StreamEnd{Damage::none, true};
      written = start;
    }
  }
  return StreamEnd{};
}

}  // namespace quilmar::dictionary
