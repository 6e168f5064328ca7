// The symbol model: the string tables in rank order, the rows of each length as frequency
// classes (row r of length n addresses the first 2^width strings of the table, so the
// most used strings take the rows with the narrowest indices), and the prefix code over
// the (row, length) classes. A symbol costs its class code plus its index width.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "builder/prefix_code.h"

namespace quilmar::builder {

struct TableString {
  std::string text;  // code page 437
  std::uint64_t usage = 0;
  bool needed = false;  // must stay addressable even when unused (characters of the streams)
};

struct LengthTable {
  std::vector<std::string> strings;  // in rank order: most used first
  int addressable = 0;               // ranks below this have a row
  int rows = 0;
  std::array<int, ROWS> width{};  // index width of each row, strictly rising
  int row_of(std::size_t rank) const;
};

struct SymbolModel {
  std::array<LengthTable, LENGTHS> tables;  // index 1: the alphabet
  PrefixCode code;

  // Bits of the symbol for a string: its class code and its index.
  int cost(int length, std::size_t rank) const;
  std::size_t table_bytes() const;
  std::size_t class_count() const;
};

// Bits one class is charged when rows are chosen: its one or two code nodes of 8 bytes,
// and more, since the rows are estimated with ideal code lengths that a Huffman code over
// many small classes does not reach. Measured on the bundled source, 160 to 224 give
// files 0.7% smaller than 96, and a source a quarter of its size stays within 0.25%.
inline constexpr double CLASS_OVERHEAD_BITS = 192.0;

// Fits the model to the usage of each string: ranks by usage (then needed strings, then by
// text), rows and widths per length minimising the estimated bits, and a Huffman code over
// the classes. strings[n] are the candidates of length n; for lengths above 1 only strings
// that are used or needed are kept.
SymbolModel fit_model(std::array<std::vector<TableString>, LENGTHS> strings);

}  // namespace quilmar::builder
