// The walk over the code nodes. Each node is 8 bytes at 162 + 8k: bits to read, a value
// to compare with, the miss action, the row and length a compare node produces, the kind
// and the base added by length nodes. The walk is bounded: only nodes inside the
// resident part are visited, a run of nodes that read no bits cannot revisit a node (it
// would loop forever), and no walk takes more than MAX_WALK_STEPS steps.
#include "dictionary/code_walk.h"

#include "dictionary/format.h"

namespace quilmar::dictionary {
namespace {

struct Node {
  int bits;
  std::uint32_t value;
  std::uint8_t miss;
  int row;
  int length;
  std::uint8_t kind;
  int base;
};

Node node_at(const DictionarySlot& slot, std::uint32_t k) {
  const std::uint8_t* n = slot.image.data() + format::code_node_at(static_cast<int>(k));
  return Node{n[format::NODE_BITS], n[format::NODE_VALUE], n[format::NODE_MISS], n[format::NODE_ROW],
              n[format::NODE_LENGTH], n[format::NODE_KIND], n[format::NODE_BASE]};
}

bool has_table(const DictionarySlot& slot, std::uint32_t length) {
  return length >= 1 && length <= static_cast<std::uint32_t>(slot.header.max_string_length);
}

}  // namespace

bool read_symbol(const DictionarySlot& slot, BitReader& reader, int& row, Symbol& symbol) {
  std::uint32_t k = 0;
  std::uint32_t value = 0;
  std::uint32_t length = 0;
  std::uint32_t steps_without_bits = 0;
  for (int step = 0;; ++step) {
    if (step >= format::MAX_WALK_STEPS || k >= slot.node_count) return false;
    const Node node = node_at(slot, k);
    if (node.bits > format::MAX_NODE_BITS) return false;
    if (node.bits > 0) {
      if (!reader.bits(node.bits, value)) return false;
      steps_without_bits = 0;
    } else if (++steps_without_bits > slot.node_count) {
      return false;
    }
    if (node.kind == format::KIND_ROW) {
      if (value >= static_cast<std::uint32_t>(format::INDEX_ROWS)) return false;
      row = static_cast<int>(value);
      ++k;
      continue;
    }
    if (node.kind == format::KIND_LENGTH) {
      length = static_cast<std::uint32_t>(node.base) + value;
      break;
    }
    if (value == node.value) {
      if (node.kind == format::KIND_CONDITIONAL) {
        length = static_cast<std::uint32_t>(node.base) + value;
        break;
      }
      if (node.length == 0) {
        ++k;
        continue;
      }
      if (node.row >= format::INDEX_ROWS) return false;
      row = node.row;
      length = static_cast<std::uint32_t>(node.length);
      break;
    }
    // The mismatch rule.
    if (node.miss == format::MISS_INVALID) return false;
    k = node.miss == format::MISS_NEXT ? k + 1 : node.miss;
  }
  if (!has_table(slot, length)) return false;
  const int width = slot.header.index_width[static_cast<std::size_t>(row)][length];
  std::uint32_t index = 0;
  if (!reader.bits(width, index)) return false;
  if (index >= slot.header.string_count[length]) return false;
  symbol = Symbol{row, static_cast<int>(length), index};
  return true;
}

std::span<const std::uint8_t> symbol_string(const DictionarySlot& slot, const Symbol& symbol) {
  const auto length = static_cast<std::size_t>(symbol.length);
  const std::size_t at = slot.header.table_offset[length] + length * symbol.index;
  return slot.bytes().subspan(at, length);
}

}  // namespace quilmar::dictionary
