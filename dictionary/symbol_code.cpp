// Filling the fast code table: a slot's bit string of FAST_BITS bits is walked over the
// nodes the first time a read meets it; a walk that ends within those bits resolves every
// slot that begins with the bits it took, so the table is filled a range at a time and
// only the codes a run meets are walked.
#include "dictionary/symbol_code.h"

#include <algorithm>
#include <memory>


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
    : image_(image),
      nodes_{image, header.node_count()},
      max_length_(static_cast<std::uint32_t>(header.max_string_length)),
      table_offset_(header.table_offset),
      string_count_(header.string_count),
      width_(header.index_width) {
  tables_ = populated_pages(TABLE_BYTES);
  std::uninitialized_fill_n(fast_table(), TABLE_SLOTS, FastCode{});
}

void SymbolCode::fill_slot(std::uint32_t slot) const {
  SlotBits bits(slot);
  WalkEnd end;
  const Damage d = walk_code(nodes_, bits, end);
  // Every slot that shares the bits the walk took gives the same walk.
  const std::uint32_t span = std::uint32_t{1} << (FAST_BITS - bits.used());
  const std::uint32_t first = slot & ~(span - 1);
  FastCode code;
  code.bits = FastCode::WALK_NODES;
  // Codes of lengths without a table are left to the walk, which names their damage.
  if (d == Damage::none && bits.used() > 0 && end.length >= 1 && end.length <= max_length_) {
    code = FastCode{static_cast<std::uint8_t>(bits.used()), static_cast<std::int8_t>(end.row),
                    static_cast<std::uint8_t>(end.length)};
  }
  std::fill_n(fast_table() + first, span, code);
  if (code.bits != FastCode::WALK_NODES && code.row >= 0) resolve_indices(code, first, span);
}

// The slots of a code that sets its row, whose string index fits the slot's bits after
// the code, resolve the whole symbol.
void SymbolCode::resolve_indices(const FastCode& code, std::uint32_t first, std::uint32_t span) const {
  const int width = width_[static_cast<std::size_t>(code.row)][code.length];
  const int rest = FAST_BITS - code.bits - width;
  if (rest < 0) return;
  for (std::uint32_t s = first; s < first + span; ++s) {
    const std::uint32_t index = width == 0 ? 0 : (s >> rest) & ((std::uint32_t{1} << width) - 1);
    if (index >= string_count_[code.length]) continue;
    fast_table()[s].symbol_bits = static_cast<std::uint8_t>(code.bits + width);
    fast_table()[s].index = static_cast<std::uint16_t>(index);
  }
}

Damage SymbolCode::read_by_walk(BitReader& reader, int& row, Symbol& symbol) const {
  WalkEnd end;
  if (const Damage d = walk_code(nodes_, reader, end); d != Damage::none) return d;
  return finish(reader, end, row, symbol);
}

}  // namespace quilmar::dictionary
