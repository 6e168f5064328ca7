// The walk over the code nodes, the first step of reading a symbol: each node is 8 bytes
// at 162 + 8k (bits to read, a value to compare with, the miss action, the row and length
// a compare node produces, the kind, the base added by length nodes). The walk is bounded:
// only nodes inside the resident part are visited, a run of nodes that read no bits
// cannot revisit a node, and no walk takes more than MAX_WALK_STEPS steps.
//
// The walk is written once, over any source of bits: the stream decoder walks the stream
// itself when its table cannot resolve a code, and the table is built by walking every
// short bit string.
#pragma once

#include <cstdint>
#include <span>

#include "dictionary/damage.h"
#include "dictionary/format.h"

namespace quilmar::dictionary {

// The code nodes of a file: its image from offset 0, and how many nodes lie inside it.
struct CodeNodes {
  std::span<const std::uint8_t> image;
  std::uint32_t count = 0;
};

// Where a walk ends: the row it set (or -1 when it passed no node that sets one) and the
// string length.
struct WalkEnd {
  int row = -1;
  std::uint32_t length = 0;
};

// Walks the nodes from node 0, taking bits from source (any type with
// bool bits(int count, std::uint32_t& value)). Damage::stream_ended when the source has
// too few bits, another kind for an invalid code.
template <typename Source>
Damage walk_code(const CodeNodes& nodes, Source& source, WalkEnd& end) {
  std::uint32_t k = 0;
  std::uint32_t value = 0;
  std::uint32_t steps_without_bits = 0;
  for (int step = 0;; ++step) {
    if (step >= format::MAX_WALK_STEPS) return Damage::looping_code;
    if (k >= nodes.count) return Damage::node_outside;
    const std::uint8_t* node = nodes.image.data() + format::code_node_at(static_cast<int>(k));
    const int bits = node[format::NODE_BITS];
    if (bits > format::MAX_NODE_BITS) return Damage::wide_node;
    if (bits > 0) {
      if (!source.bits(bits, value)) return Damage::stream_ended;
      steps_without_bits = 0;
    } else if (++steps_without_bits > nodes.count) {
      return Damage::looping_code;
    }
    const std::uint8_t kind = node[format::NODE_KIND];
    if (kind == format::KIND_ROW) {
      if (value >= static_cast<std::uint32_t>(format::INDEX_ROWS)) return Damage::bad_row;
      end.row = static_cast<int>(value);
      ++k;
      continue;
    }
    if (kind == format::KIND_LENGTH) {
      end.length = node[format::NODE_BASE] + value;
      return Damage::none;
    }
    if (value == node[format::NODE_VALUE]) {
      if (kind == format::KIND_CONDITIONAL) {
        end.length = node[format::NODE_BASE] + value;
        return Damage::none;
      }
      if (node[format::NODE_LENGTH] == 0) {
        ++k;
        continue;
      }
      if (node[format::NODE_ROW] >= format::INDEX_ROWS) return Damage::bad_row;
      end.row = node[format::NODE_ROW];
      end.length = node[format::NODE_LENGTH];
      return Damage::none;
    }
    // The mismatch rule.
    const std::uint8_t miss = node[format::NODE_MISS];
    if (miss == format::MISS_INVALID) return Damage::invalid_code;
    k = miss == format::MISS_NEXT ? k + 1 : miss;
  }
}

}  // namespace quilmar::dictionary
