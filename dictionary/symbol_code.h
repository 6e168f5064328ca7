// The symbol code of a dictionary, ready for decoding: the code nodes, the string tables
// and index widths of the converted load image, and a table built from the nodes at
// opening that resolves every code of up to FAST_BITS bits with one look-up. A code the
// table cannot resolve at once (longer, invalid, or running past the stream's end) is
// read by the node walk itself, so both give the same symbols.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "dictionary/bit_reader.h"
#include "dictionary/code_walk.h"
#include "dictionary/damage.h"
#include "dictionary/header.h"

namespace quilmar::dictionary {

inline constexpr int FAST_BITS = 10;

// A code resolved by the table: its bits (0: not resolved, walk the nodes), the row it
// sets (-1: the row of the previous symbol) and its length.
struct FastCode {
  std::uint8_t bits = 0;
  std::int8_t row = -1;
  std::uint8_t length = 0;
};

// One symbol: row, string length and string index.
struct Symbol {
  int row = 0;
  std::uint32_t length = 0;
  std::uint32_t index = 0;
};

class SymbolCode {
 public:
  SymbolCode() = default;
  // image: the converted load image (at least the resident part); its resident part is
  // copied.
  SymbolCode(const DictionaryHeader& header, std::span<const std::uint8_t> image);
  SymbolCode(const SymbolCode& other) { *this = other; }
  SymbolCode& operator=(const SymbolCode& other);

  // Reads one symbol; row carries over from the symbol before (0 at a stream's start).
  // Damage::none, Damage::stream_ended, or the kind of an invalid code.
  Damage read(BitReader& reader, int& row, Symbol& symbol) const {
    const FastCode fast = table_[reader.peek(FAST_BITS)];
    WalkEnd end;
    if (fast.bits != 0 && fast.bits <= reader.remaining()) {
      reader.skip(fast.bits);
      end.row = fast.row;
      end.length = fast.length;
    } else if (const Damage d = walk_code(nodes_, reader, end); d != Damage::none) {
      return d;
    }
    return finish(reader, end, row, symbol);
  }

  // The same symbol by the node walk alone (the table left aside).
  Damage read_by_walk(BitReader& reader, int& row, Symbol& symbol) const;

  // The symbol's string (converted text, length bytes). At least MAX_STRING_LENGTH bytes
  // may be read from its start.
  std::span<const std::uint8_t> string(const Symbol& symbol) const {
    return std::span<const std::uint8_t>(resident_).subspan(table_offset_[symbol.length] + symbol.length * symbol.index,
                                                            symbol.length);
  }

  std::uint32_t node_count() const { return nodes_.count; }

 private:
  // The second step: the string index, checked against its table.
  Damage finish(BitReader& reader, const WalkEnd& end, int& row, Symbol& symbol) const {
    if (end.row >= 0) row = end.row;
    if (end.length < 1 || end.length > max_length_) return Damage::no_string_table;
    std::uint32_t index = 0;
    if (!reader.bits(width_[static_cast<std::size_t>(row)][end.length], index)) return Damage::stream_ended;
    if (index >= string_count_[end.length]) return Damage::index_past_table;
    symbol = Symbol{row, end.length, index};
    return Damage::none;
  }
  void build_table();

  std::vector<std::uint8_t> resident_;  // the resident part, then MAX_STRING_LENGTH zeros
  CodeNodes nodes_;
  std::uint32_t max_length_ = 0;
  std::array<std::uint32_t, format::MAX_STRING_LENGTH + 1> table_offset_{};
  std::array<std::uint32_t, format::MAX_STRING_LENGTH + 1> string_count_{};
  std::array<std::array<std::uint8_t, format::MAX_STRING_LENGTH + 1>, format::INDEX_ROWS> width_{};
  std::array<FastCode, std::size_t{1} << FAST_BITS> table_{};
};

}  // namespace quilmar::dictionary
