// The entry decoder: decodes one entry stream symbol by symbol into entry_buffer behind
// the caller's prefix and hands every complete entry to the test of the mode. An entry
// that cannot be the one returned is stored only up to h + 4 characters (h the search
// key's length), which is all the match rules look at; the entry that may be returned,
// every entry of a scan that collects all matches and every entry of the nearby
// collection is stored whole.
#include "dictionary/engine_state.h"
#include "dictionary/key_text.h"
#include "dictionary/stream_decoder.h"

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

  // A stream outside the file, or one that cannot be read whole, holds no entry.
  const auto stream = slot->file.region(offset, length);
  if (!stream) return NOT_FOUND;
  DecoderState decoder(*stream);
  const bool whole = mode == MODE_NEARBY || engine.collecting != nullptr;
  auto& buffer = engine.entry_buffer;
  std::size_t written = start;  // characters of the current entry so far, prefix included
  std::size_t stored = start;   // of which this many are in entry_buffer
  while (!decoder.reader.at_end()) {
    std::span<const std::uint8_t> string;
    if (next_string(slot->code, decoder, string) != Damage::none) return NOT_FOUND;
    const std::size_t size = string.size();
    // An entry longer than 2,047 characters breaks the format; the stream ends here.
    if (written + size > format::ENTRY_BUFFER_SIZE) return NOT_FOUND;

    if (written == stored && (whole || written <= h + 4 || engine.match_count == n - 1)) {
      // Copied as it stands: the entry is read up to its first NUL, so a string with a NUL
      // inside gives the same entry as a copy that stops there. The buffer has room for a
      // whole string past its end, so the copy is one of fixed size.
      std::memcpy(buffer.data() + written, string.data(), format::MAX_STRING_LENGTH);
      stored += size;
    }
    written += size;

    if (string.back() == format::END_OF_ENTRY) {
      const std::string_view entry = up_to_nul_view(buffer.data(), stored);
      const bool stop = mode == MODE_NEARBY ? collect_entry(engine, entry) : test_match(engine, entry, n, mode);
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
