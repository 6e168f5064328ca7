// Coding entry streams with a symbol model.
#include "builder/stream_encoder.h"

#include <stdexcept>

namespace quilmar::builder {

// Turns texts into one run of bits by taking the cheapest parse of each text and writing its
// symbols one after another. The constructor builds the matcher and prepares the filler, which
// encode uses to complete the last byte. The model is held by reference and must outlive the
// encoder, while the matcher is the encoder's own.
StreamEncoder::StreamEncoder(const SymbolModel& model) : model_(model), matcher_(matcher_for(model)) {
  // The filler: the longest symbol whose string does not end with NUL, repeated.
  int best_id = -1;
  int best_bits = 0;
  for (int n = 1; n < LENGTHS; ++n) {
    const LengthTable& table = model.tables[static_cast<std::size_t>(n)];
    for (std::size_t rank = 0; rank < static_cast<std::size_t>(table.addressable); ++rank) {
      if (table.strings[rank].back() == '\0') continue;
      const int bits = model.cost(n, rank);
      if (bits > best_bits) {
        best_bits = bits;
        best_id = symbol_id(n, rank);
      }
    }
  }
  if (best_id < 0) throw std::logic_error("a symbol model without a string that ends no entry");
  BitWriter one;
  put_symbol(one, best_id);
  // Whole copies are appended until 8 bits are there: a symbol of 3 bits is taken three times and
  // gives 9.
  while (fill_bits_.size() < 8) {
    for (std::uint64_t i = 0; i < one.bit_count(); ++i) {
      fill_bits_.push_back((one.bytes()[i / 8] >> (7 - i % 8)) & 1);
    }
  }
}

// Counts the symbols alone, without the filling of the last byte.
long StreamEncoder::bits(std::string_view text) const {
  std::vector<long> best;
  std::vector<int> choice;
  return parse_costs(matcher_, text, best, choice);
}

void StreamEncoder::put_symbol(BitWriter& writer, int id) const {
  const int length = id_length(id);
  const std::size_t rank = id_rank(id);
  const LengthTable& table = model_.tables[static_cast<std::size_t>(length)];
  const int row = table.row_of(rank);
  const ClassCode& code = model_.code.codes[static_cast<std::size_t>(row)][static_cast<std::size_t>(length)];
  // A code can be longer than the 32 bits put at once, so its top part goes first: 40 bits are
  // written as 8, then 32.
  if (code.length > 32) writer.put(static_cast<std::uint32_t>(code.bits >> 32), code.length - 32);
  writer.put(static_cast<std::uint32_t>(code.bits), code.length > 32 ? 32 : code.length);
  writer.put(static_cast<std::uint32_t>(rank), table.width[static_cast<std::size_t>(row)]);
}

bool StreamEncoder::encode(std::span<const std::string> texts, std::vector<std::uint8_t>& out) const {
  BitWriter writer;
  std::vector<int> ids;
  for (const std::string& text : texts) {
    // Fails before out is assigned, so the caller's bytes stay as they were.
    if (!parse_text(matcher_, text, ids)) return false;
    for (int id : ids) put_symbol(writer, id);
  }
  // Read once before the loop, since each bit put changes how many are left to the byte.
  const int fill = writer.bits_to_byte();
  for (int i = 0; i < fill; ++i) writer.put(fill_bits_[static_cast<std::size_t>(i)] ? 1u : 0u, 1);
  out = writer.bytes();
  return true;
}

}  // namespace quilmar::builder
