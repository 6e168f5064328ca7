// The symbol code: a Huffman code over the (row, length) classes of the symbols, laid out
// as code nodes that the engine walks one bit at a time. Every class ends at a compare
// node that sets both the row and the length, so the walk always sets the row, and every
// code is at least one bit long.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "dictionary/format.h"

namespace quilmar::builder {

inline constexpr int ROWS = dictionary::format::INDEX_ROWS;
inline constexpr int LENGTHS = dictionary::format::MAX_STRING_LENGTH + 1;  // index 0 unused

struct SymbolClass {
  int row = 0;
  int length = 0;
  std::uint64_t weight = 0;  // how many symbols of the class the streams hold
};

struct ClassCode {
  std::uint64_t bits = 0;  // the code, in the low `length` bits, first bit highest
  int length = 0;          // 0: the class has no code
};

using CodeNode = std::array<std::uint8_t, dictionary::format::CODE_NODE_SIZE>;

struct PrefixCode {
  std::array<std::array<ClassCode, LENGTHS>, ROWS> codes{};
  std::vector<CodeNode> nodes;
};

// Codes for the given classes (each (row, length) once, at least one class). Classes of
// equal weight are ordered as given, so the same classes give the same code.
PrefixCode build_prefix_code(std::span<const SymbolClass> classes);

// The most nodes a code over this many classes takes.
constexpr std::size_t max_node_count(std::size_t classes) { return classes <= 1 ? 1 : 2 * classes - 2; }

}  // namespace quilmar::builder
