// Entry streams: the remainders of a leaf's entries, each ending with NUL, parsed into
// table strings and written as symbols (class code, then string index), most significant
// bit first. The last byte is filled with the opening bits of a symbol whose string does
// not end an entry, repeated, so the bits after the last entry never complete one.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "builder/bit_writer.h"
#include "builder/string_parser.h"
#include "builder/symbol_model.h"

namespace quilmar::builder {

class StreamEncoder {
 public:
  explicit StreamEncoder(const SymbolModel& model);

  // Bits of the cheapest coding of one text; -1 when it cannot be coded.
  long bits(std::string_view text) const;
  // The stream of the texts, filled to a whole byte. False when a text cannot be coded.
  bool encode(std::span<const std::string> texts, std::vector<std::uint8_t>& out) const;

 private:
  void put_symbol(BitWriter& writer, int id) const;

  const SymbolModel& model_;
  StringMatcher matcher_;
  std::vector<bool> fill_bits_;  // at least 8 bits that never complete an entry
};

}  // namespace quilmar::builder
