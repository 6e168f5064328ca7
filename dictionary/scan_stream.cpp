// Scanning one entry stream for a search: the stream is decoded once in a run by the
// entry decoder (stream_decoder.h), its entries kept as text (stream_cache.h), and each
// entry is handed whole to the search's test.
#include "dictionary/engine_state.h"
#include "dictionary/stream_decoder.h"

#include <algorithm>
#include <string>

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

namespace {

// Every entry of a stream up to its end (or the end the decoder's policy sets), kept.
DecodedStream decode_stream(const SymbolCode& code, std::span<const std::uint8_t> bytes, std::string_view prefix) {
  DecodedStream stream;
  stream.length = static_cast<std::uint32_t>(bytes.size());
  stream.prefix = std::string(prefix);
  stream.end = decode_entries(code, bytes, prefix, [&stream](std::string_view entry) {
                 stream.text.append(entry);
                 stream.ends.push_back(static_cast<std::uint32_t>(stream.text.size()));
                 return false;
               }).damage;
  return stream;
}

}  // namespace

int scan_stream(Engine& engine, std::size_t start, std::uint32_t offset, std::uint32_t length, EntryTest& test) {
  DictionarySlot* slot = engine.slot();
  if (slot == nullptr || start > format::MAX_ENTRY_CHARS) return NOT_FOUND;
  const std::string_view prefix = engine.entry_prefix(start);
  const DecodedStream* stream = engine.streams.find(offset, length, prefix);
  if (stream == nullptr) {
    // A stream outside the file, or one that cannot be read whole, holds no entry.
    const auto bytes = slot->file.region(offset, length);
    if (!bytes) return NOT_FOUND;
    stream = &engine.streams.keep(offset, decode_stream(slot->code, *bytes, prefix));
  }
  if (stream->end != Damage::none) note_damage(engine, stream->end);
  test.begin_stream(prefix);
  for (std::size_t i = 0; i < stream->count(); ++i) {
    const std::string_view entry = stream->entry(i);
    if (test.test(entry)) {
      std::copy(entry.begin(), entry.end(), engine.entry_buffer.begin());
      engine.entry_length = entry.size();
      return FOUND;
    }
  }
  return NOT_FOUND;
}

}  // namespace quilmar::dictionary
