// Building the fast code table: every bit string of FAST_BITS bits is walked over the
// nodes; a walk that ends within those bits resolves every string that begins with the
// bits it took, so the table is filled a range at a time and most walks are never made.
#include "dictionary/symbol_code.h"

namespace quilmar::dictionary {
namespace {

// The bits of one table slot, handed to the walk from the top; it counts what was taken.
class SlotBits {
 public:
  explicit SlotBits(std::uint32_t slot) : slot_(slot) {}
  bool bits(int count, std::uint32_t& value) {
    if (used_ + count > FAST_BITS) return false;
    value = (slot_ >> (FAST_BITS - used_ - count)) & ((std::uint32_t{1} << count) - 1);
    used_ += count;
    return true;
  }
  int used() const { return used_; }

 private:
  std::uint32_t slot_;
  int used_ = 0;
};

}  // namespace

SymbolCode::SymbolCode(const DictionaryHeader& header, std::span<const std::uint8_t> image)
    : resident_(image.begin(), image.begin() + header.resident_size),
      nodes_{{}, header.node_count()},
      max_length_(static_cast<std::uint32_t>(header.max_string_length)),
      table_offset_(header.table_offset),
      string_count_(header.string_count),
      width_(header.index_width) {
  resident_.resize(resident_.size() + format::MAX_STRING_LENGTH, 0);
  nodes_.image = resident_;
  build_table();
}

SymbolCode& SymbolCode::operator=(const SymbolCode& other) {
  if (this != &other) {
    resident_ = other.resident_;
    nodes_ = CodeNodes{resident_, other.nodes_.count};
    max_length_ = other.max_length_;
    table_offset_ = other.table_offset_;
    string_count_ = other.string_count_;
    width_ = other.width_;
    table_ = other.table_;
  }
  return *this;
}

void SymbolCode::build_table() {
  constexpr std::uint32_t slots = std::uint32_t{1} << FAST_BITS;
  for (std::uint32_t slot = 0; slot < slots;) {
    SlotBits bits(slot);
    WalkEnd end;
    const Damage d = walk_code(nodes_, bits, end);
    // Every slot that shares the bits the walk took gives the same walk.
    const std::uint32_t span = std::uint32_t{1} << (FAST_BITS - bits.used());
    const std::uint32_t first = slot & ~(span - 1);
    FastCode code;
    if (d == Damage::none && bits.used() > 0 && end.length <= 0xFF) {
      code = FastCode{static_cast<std::uint8_t>(bits.used()), static_cast<std::int8_t>(end.row),
                      static_cast<std::uint8_t>(end.length)};
    }
    for (std::uint32_t s = first; s < first + span; ++s) table_[s] = code;
    slot = first + span;
  }
}

Damage SymbolCode::read_by_walk(BitReader& reader, int& row, Symbol& symbol) const {
  WalkEnd end;
  if (const Damage d = walk_code(nodes_, reader, end); d != Damage::none) return d;
  return finish(reader, end, row, symbol);
}

}  // namespace quilmar::dictionary
