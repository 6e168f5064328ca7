// The entry decoder: decodes one entry stream symbol by symbol into entry_buffer behind
// the caller's prefix and hands every complete entry to the test of the mode. An entry
// that cannot be the one returned is stored only up to h + 4 characters (h the search
// key's length), which is all the match rules look at; the entry that may be returned,
// and every entry of the nearby collection, is stored whole.
#include "dictionary/bit_reader.h"
#include "dictionary/code_walk.h"
#include "dictionary/engine_state.h"
#include "dictionary/key_text.h"

#include <algorithm>
#include <cstring>

namespace quilmar::dictionary {

void start_scan_budget(Engine& engine) {
  const DictionarySlot* slot = engine.slot();
  engine.scan_budget = slot != nullptr ? 2 * slot->file.length() : 0;
  engine.budget_spent = false;
}

bool charge_scan(Engine& engine, std::uint64_t length) {
  if (engine.budget_spent || length > engine.scan_budget) {
    engine.budget_spent = true;
    return false;
  }
  engine.scan_budget -= length;
  return true;
}

int scan_stream(Engine& engine, std::size_t start, std::uint32_t offset, std::uint32_t length, int n, int mode) {
  DictionarySlot* slot = engine.slot();
  if (slot == nullptr || start > format::MAX_ENTRY_CHARS) return NOT_FOUND;
  const std::size_t h = engine.search_key.size();
  engine.nearby.last_key.clear();

  BitReader reader(slot->file, engine.io_buffer, offset, length);
  auto& buffer = engine.entry_buffer;
  int row = 0;
  std::size_t written = start;  // characters of the current entry so far, prefix included
  std::size_t stored = start;   // of which this many are in entry_buffer
  while (!reader.at_end()) {
    const std::uint64_t before = reader.consumed();
    Symbol symbol;
    if (!read_symbol(*slot, reader, row, symbol)) return NOT_FOUND;
    // A symbol that takes no bits repeats for ever: the code is invalid.
    if (reader.consumed() == before) return NOT_FOUND;
    const auto string = symbol_string(*slot, symbol);
    const std::size_t size = string.size();
    // An entry longer than 2,047 characters breaks the format; the stream ends here.
    if (written + size > format::ENTRY_BUFFER_SIZE) return NOT_FOUND;

    if (written == stored && (written <= h + 4 || engine.match_count == n - 1)) {
      // A longer string is copied up to a NUL in it, the rest filled with NULs.
      const auto nul = std::find(string.begin(), string.end(), std::uint8_t{0});
      const auto copied = static_cast<std::size_t>(nul - string.begin());
      std::copy(string.begin(), nul, buffer.begin() + static_cast<std::ptrdiff_t>(written));
      std::fill_n(buffer.begin() + static_cast<std::ptrdiff_t>(written + copied), size - copied, std::uint8_t{0});
      stored += size;
    }
    written += size;

    if (string.back() == format::END_OF_ENTRY) {
      const std::string_view entry = up_to_nul_view(buffer.data(), stored);
      const bool stop = mode == MODE_NEARBY ? collect_entry(engine, entry)
                        : mode == MODE_LIST ? list_entry(engine, entry)
                                            : test_match(engine, entry, n, mode);
      if (stop) {
        engine.entry_length = entry.size();
        return FOUND;
      }
      written = start;
      stored = start;
    }
  }
  return NOT_FOUND;
}

}  // namespace quilmar::dictionary
