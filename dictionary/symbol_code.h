// The symbol code of a dictionary, ready for decoding: the code nodes, the string tables
// and index widths of the converted load image, and a table built from the nodes at
// opening that resolves every code of up to FAST_BITS bits with one look-up. A code the
// table cannot resolve at once (longer, invalid, or running past the stream's end) is
// read by the node walk itself, so both give the same symbols.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "dictionary/bit_reader.h"
#include "dictionary/code_walk.h"
#include "dictionary/damage.h"
#include "dictionary/header.h"
#include "dictionary/page_memory.h"

namespace quilmar::dictionary {

inline constexpr int FAST_BITS = 11;

// A code resolved by the table: its bits (0: not looked at yet; WALK_NODES: not resolved,
// walk the nodes), the row it sets (-1: the row of the previous symbol) and its length. When the code sets the row
// and its string index fits the same bits, the whole symbol is resolved: symbol_bits
// (nonzero) then counts the code and the index, and index is the string index.
struct FastCode {
  static constexpr std::uint8_t WALK_NODES = 0xFF;
  std::uint8_t bits = 0;
  std::int8_t row = -1;
  std::uint8_t length = 0;
  std::uint8_t symbol_bits = 0;
  std::uint16_t index = 0;
};

// One symbol: row, string length and string index.
struct Symbol {
  int row = 0;
  std::uint32_t length = 0;
  std::uint32_t index = 0;
};

class SymbolCode {
 public:
  // Strings are copied from the image at a fixed size: the image must be followed by this
  // many readable bytes.
  static constexpr std::size_t IMAGE_PADDING = format::MAX_STRING_LENGTH;

  SymbolCode() = default;
  // image: the converted load image (at least the resident part, then IMAGE_PADDING
  // bytes), alive while this is.
  SymbolCode(const DictionaryHeader& header, std::span<const std::uint8_t> image);

  // Reads one symbol; row carries over from the symbol before (0 at a stream's start).
  // Damage::none, Damage::stream_ended, or the kind of an invalid code.
  Damage read(BitReader& reader, int& row, Symbol& symbol) const {
    reader.fill();
    // A default-made code has no table: every read goes to the walk, over no nodes.
    const FastCode* table = fast_table();
    FastCode fast;
    if (table != nullptr) {
      const std::uint32_t slot = reader.top(FAST_BITS);
      if (table[slot].bits == 0) fill_slot(slot);
      fast = table[slot];
    }
    if (fast.symbol_bits != 0 && fast.symbol_bits <= reader.window_bits()) {
      reader.drop(fast.symbol_bits);
      row = fast.row;
      symbol = Symbol{row, fast.length, fast.index};
      return Damage::none;
    }
    if (fast.bits != 0 && fast.bits <= reader.window_bits()) {
      // The table's lengths all have a string table (others are walked).
      reader.drop(fast.bits);
      if (fast.row >= 0) row = fast.row;
      const std::uint32_t length = fast.length;
      const int width = width_[static_cast<std::size_t>(row)][length];
      std::uint32_t index = 0;
      if (width > 0) {
        if (width > reader.window_bits()) return Damage::stream_ended;
        index = reader.top(width);
        reader.drop(width);
      }
      if (index >= string_count_[length]) return Damage::index_past_table;
      symbol = Symbol{row, length, index};
      return Damage::none;
    }
    WalkEnd end;
    if (const Damage d = walk_code(nodes_, reader, end); d != Damage::none) return d;
    return finish(reader, end, row, symbol);
  }

  // The same symbol by the node walk alone (the table left aside).
  Damage read_by_walk(BitReader& reader, int& row, Symbol& symbol) const;

  // The symbol's string (converted text, length bytes). At least MAX_STRING_LENGTH bytes
  // may be read from its start.
  std::span<const std::uint8_t> string(const Symbol& symbol) const {
    return image_.subspan(table_offset_[symbol.length] + symbol.length * symbol.index, symbol.length);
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
  // Walks the nodes over a slot's bits and fills every slot that shares the bits the walk
  // took: the table is filled as codes are first met, not at opening.
  void fill_slot(std::uint32_t slot) const;
  static constexpr std::size_t TABLE_SLOTS = std::size_t{1} << FAST_BITS;
  static constexpr std::size_t TABLE_BYTES = TABLE_SLOTS * sizeof(FastCode);
  FastCode* fast_table() const { return reinterpret_cast<FastCode*>(tables_.get()); }
  void resolve_indices(const FastCode& code, std::uint32_t first, std::uint32_t span) const;

  std::span<const std::uint8_t> image_;
  CodeNodes nodes_;
  std::uint32_t max_length_ = 0;
  std::array<std::uint32_t, format::MAX_STRING_LENGTH + 1> table_offset_{};
  std::array<std::uint32_t, format::MAX_STRING_LENGTH + 1> string_count_{};
  std::array<std::array<std::uint8_t, format::MAX_STRING_LENGTH + 1>, format::INDEX_ROWS> width_{};
  // The fast table's TABLE_SLOTS slots, filled as codes are met (a cache: reads fill it
  // through a const code; the engine reads on one thread). Taken whole at opening, its
  // pages made at once; an engine's unused slot and the moves of opening cost no pages of it.
  PageMemory tables_;
};

}  // namespace quilmar::dictionary
