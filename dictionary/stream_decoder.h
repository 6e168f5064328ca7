// The one decoder of entry streams, for the engine's searches and for the whole-file
// reader: its state is one record (the bit reader over the stream's bytes and the row
// that carries over from symbol to symbol), and each step gives the next symbol's string.
#pragma once

#include <cstdint>
#include <span>

#include "dictionary/bit_reader.h"
#include "dictionary/damage.h"
#include "dictionary/symbol_code.h"

namespace quilmar::dictionary {

struct DecoderState {
  explicit DecoderState(std::span<const std::uint8_t> stream) : reader(stream) {}
  BitReader reader;
  int row = 0;  // a stream starts with row 0
};

// The string of a symbol (converted text) and where its first NUL is (its size when it
// has none). A string whose last byte is NUL ends an entry.
struct SymbolText {
  std::span<const std::uint8_t> bytes;
  std::uint32_t first_nul = 0;
  bool ends_entry() const { return bytes.back() == 0; }
};

// The string of the next symbol. Damage::stream_ended when the bits run
// out inside a code; another kind for an invalid code, or a symbol that takes no bits
// (it would repeat for ever).
// by_walk reads every symbol by the node walk alone, leaving the fast table aside (to
// check one against the other).
inline Damage next_string(const SymbolCode& code, DecoderState& state, SymbolText& string, bool by_walk = false) {
  const std::uint64_t before = state.reader.consumed();
  Symbol symbol;
  const Damage d = by_walk ? code.read_by_walk(state.reader, state.row, symbol) : code.read(state.reader, state.row, symbol);
  if (d != Damage::none) return d;
  if (state.reader.consumed() == before) return Damage::looping_code;
  string = SymbolText{code.string(symbol), code.first_nul(symbol)};
  return Damage::none;
}

}  // namespace quilmar::dictionary
