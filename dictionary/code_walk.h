// The symbol code of an entry stream: a walk over the code nodes gives a row and a string
// length, then index_width (row, length) bits give the string index. The row carries over
// from one symbol to the next within a stream and starts at 0.
#pragma once

#include <cstdint>
#include <span>

#include "dictionary/bit_reader.h"
#include "dictionary/engine_state.h"

namespace quilmar::dictionary {

struct Symbol {
  int row = 0;
  int length = 0;
  std::uint32_t index = 0;
};

// Reads one symbol. False when the stream ends inside the code or the code is invalid:
// a miss of 0xFF, a node outside the resident part, more than 16 bits at a node, a row
// above 3, a length without a string table, an index past its table, or a walk that
// loops.
bool read_symbol(const DictionarySlot& slot, BitReader& reader, int& row, Symbol& symbol);

// The symbol's string in the load image (converted text, length bytes).
std::span<const std::uint8_t> symbol_string(const DictionarySlot& slot, const Symbol& symbol);

}  // namespace quilmar::dictionary
