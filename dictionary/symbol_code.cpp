// Building the fast code table: every bit string of FAST_BITS bits is walked over the
// nodes; a walk that ends within those bits resolves every string that begins with the
// bits it took, so the table is filled a range at a time and most walks are never made.
// The headword listing's per-string tables (step marks, first separator) wait for it.
#include "dictionary/symbol_code.h"

#include <algorithm>
#include <bit>
#include <cstring>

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

// The bytes of v that are zero, as the top bit of each; the lowest bit set marks the first
// (little-endian) zero byte exactly.
constexpr std::uint64_t zero_bytes(std::uint64_t v) {
  return (v - 0x0101010101010101u) & ~v & 0x8080808080808080u;
}

std::uint64_t load_u64(const std::uint8_t* bytes) {
  std::uint64_t v;
  std::memcpy(&v, bytes, sizeof v);
  return v;
}

// Where the first zero byte of the n (1 to 15) bytes at text is, n when there is none.
// Reads the 8 bytes at text, and those at text + n - 8 when n is above 8: the string
// tables are followed by padding that keeps both readable.
std::uint32_t first_zero(const std::uint8_t* text, std::uint32_t n) {
  if constexpr (std::endian::native == std::endian::little) {
    std::uint64_t low = load_u64(text);
    if (n < 8) low |= ~std::uint64_t{0} << (8 * n);  // bytes past the string count as nonzero
    if (const std::uint64_t z = zero_bytes(low); z != 0) return static_cast<std::uint32_t>(std::countr_zero(z) / 8);
    if (n <= 8) return n;
    const std::uint64_t z = zero_bytes(load_u64(text + n - 8));
    return z == 0 ? n : n - 8 + static_cast<std::uint32_t>(std::countr_zero(z) / 8);
  } else {
    return static_cast<std::uint32_t>(std::find(text, text + n, 0) - text);
  }
}

}  // namespace

SymbolCode::SymbolCode(const DictionaryHeader& header, std::span<const std::uint8_t> image)
    : image_(image),
      nodes_{image, header.node_count()},
      max_length_(static_cast<std::uint32_t>(header.max_string_length)),
      table_offset_(header.table_offset),
      string_count_(header.string_count),
      width_(header.index_width) {
  std::size_t strings = 0;
  for (std::uint32_t n = 1; n <= max_length_; ++n) {
    nul_base_[n] = static_cast<std::uint32_t>(strings);
    strings += string_count_[n];
  }
  nul_at_.resize(strings);
  for (std::uint32_t n = 1; n <= max_length_; ++n) {
    std::uint8_t* out = nul_at_.data() + nul_base_[n];
    const std::uint8_t* text = image_.data() + table_offset_[n];
    for (std::uint32_t i = 0; i < string_count_[n]; ++i, text += n) out[i] = static_cast<std::uint8_t>(first_zero(text, n));
  }
  build_table();
}

void SymbolCode::prepare_listing_tables() {
  if (listing_ready_) return;
  const std::size_t strings = nul_at_.size();
  marks_.assign(strings, 0);
  separator_at_.assign(strings, 0);
  for (std::uint32_t n = 1; n <= max_length_; ++n) {
    const std::uint8_t* table = image_.data() + table_offset_[n];
    for (std::uint32_t i = 0; i < string_count_[n]; ++i) {
      const std::uint8_t* text = table + std::size_t{n} * i;
      const std::uint8_t* end = text + nul_at_[nul_base_[n] + i];
      marks_[nul_base_[n] + i] = static_cast<std::uint8_t>(
          std::count_if(text, end, [](std::uint8_t c) { return c == '+' || c == '='; }));
      const std::uint8_t* separator = std::find(text, end, format::SEPARATOR);
      separator_at_[nul_base_[n] + i] = static_cast<std::uint8_t>(separator == end ? n : separator - text);
    }
  }
  listing_ready_ = true;
}

void SymbolCode::build_table() {
  constexpr std::uint32_t slots = std::uint32_t{1} << FAST_BITS;
  table_.assign(slots, FastCode{});
  for (std::uint32_t slot = 0; slot < slots;) {
    SlotBits bits(slot);
    WalkEnd end;
    const Damage d = walk_code(nodes_, bits, end);
    // Every slot that shares the bits the walk took gives the same walk.
    const std::uint32_t span = std::uint32_t{1} << (FAST_BITS - bits.used());
    const std::uint32_t first = slot & ~(span - 1);
    FastCode code;
    // Codes of lengths without a table are left to the walk, which names their damage.
    if (d == Damage::none && bits.used() > 0 && end.length >= 1 && end.length <= max_length_) {
      code = FastCode{static_cast<std::uint8_t>(bits.used()), static_cast<std::int8_t>(end.row),
                      static_cast<std::uint8_t>(end.length)};
    }
    for (std::uint32_t s = first; s < first + span; ++s) table_[s] = code;
    if (code.bits != 0 && code.row >= 0) resolve_indices(code, first, span);
    slot = first + span;
  }
}

// The slots of a code that sets its row, whose string index fits the slot's bits after
// the code, resolve the whole symbol.
void SymbolCode::resolve_indices(const FastCode& code, std::uint32_t first, std::uint32_t span) {
  const int width = width_[static_cast<std::size_t>(code.row)][code.length];
  const int rest = FAST_BITS - code.bits - width;
  if (rest < 0) return;
  for (std::uint32_t s = first; s < first + span; ++s) {
    const std::uint32_t index = width == 0 ? 0 : (s >> rest) & ((std::uint32_t{1} << width) - 1);
    if (index >= string_count_[code.length]) continue;
    table_[s].symbol_bits = static_cast<std::uint8_t>(code.bits + width);
    table_[s].index = static_cast<std::uint16_t>(index);
  }
}

Damage SymbolCode::read_by_walk(BitReader& reader, int& row, Symbol& symbol) const {
  WalkEnd end;
  if (const Damage d = walk_code(nodes_, reader, end); d != Damage::none) return d;
  return finish(reader, end, row, symbol);
}

}  // namespace quilmar::dictionary
