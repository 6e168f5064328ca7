// The symbol code of a dictionary, ready for decoding: the code nodes, the string tables
// and index widths of the converted load image, and a table built from the nodes at
// opening that resolves every code of up to FAST_BITS bits with one look-up. A code the
// table cannot resolve at once (longer, invalid, or running past the stream's end) is
// read by the node walk itself, so both give the same symbols. The per-string tables
// that only the headword listing reads are built when it asks for them, not at opening.
#pragma once

#include <array>
#include <cassert>
#include <cstdint>
#include <span>
#include <vector>

#include "dictionary/bit_reader.h"
#include "dictionary/code_walk.h"
#include "dictionary/damage.h"
#include "dictionary/header.h"

namespace quilmar::dictionary {

inline constexpr int FAST_BITS = 11;

// A code resolved by the table: its bits (0: not resolved, walk the nodes), the row it
// sets (-1: the row of the previous symbol) and its length. When the code sets the row
// and its string index fits the same bits, the whole symbol is resolved: symbol_bits
// (nonzero) then counts the code and the index, and index is the string index.
struct FastCode {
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
    const FastCode fast = table_.empty() ? FastCode{} : table_[reader.top(FAST_BITS)];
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

  // Where the symbol's string has its first NUL (its length when it has none).
  std::uint32_t first_nul(const Symbol& symbol) const { return nul_at_[nul_base_[symbol.length] + symbol.index]; }

  // Builds the tables of step_marks and first_separator, once; later calls do nothing.
  // Call it before decoding starts (the listing may decode on several threads, which
  // then only read them).
  void prepare_listing_tables();
  bool listing_tables_ready() const { return listing_ready_; }

  // How many '+' and '=' the symbol's string holds before its first NUL: in the body of a
  // word entry each begins a meaning number, which the headword listing counts.
  // Requires prepare_listing_tables().
  std::uint32_t step_marks(const Symbol& symbol) const {
    assert(listing_ready_);
    return marks_[nul_base_[symbol.length] + symbol.index];
  }
  // Where the symbol's string has its first separator (the end of a key) before its
  // first NUL; its length when it has none there. Requires prepare_listing_tables().
  std::uint32_t first_separator(const Symbol& symbol) const {
    assert(listing_ready_);
    return separator_at_[nul_base_[symbol.length] + symbol.index];
  }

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
  void build_table();
  void resolve_indices(const FastCode& code, std::uint32_t first, std::uint32_t span);

  std::span<const std::uint8_t> image_;
  std::vector<std::uint8_t> nul_at_;  // per string, by length then index: where its first NUL is
  std::vector<std::uint8_t> marks_;   // per string, likewise: its '+' and '=' before that NUL
  std::vector<std::uint8_t> separator_at_;  // per string, likewise: its first separator before that NUL
  bool listing_ready_ = false;        // marks_ and separator_at_ are built
  std::array<std::uint32_t, format::MAX_STRING_LENGTH + 1> nul_base_{};
  CodeNodes nodes_;
  std::uint32_t max_length_ = 0;
  std::array<std::uint32_t, format::MAX_STRING_LENGTH + 1> table_offset_{};
  std::array<std::uint32_t, format::MAX_STRING_LENGTH + 1> string_count_{};
  std::array<std::array<std::uint8_t, format::MAX_STRING_LENGTH + 1>, format::INDEX_ROWS> width_{};
  // 1 << FAST_BITS slots once built; on the heap, so that an engine's unused slot and the
  // moves of opening cost no pages of it.
  std::vector<FastCode> table_;
};

}  // namespace quilmar::dictionary
