// The entry decoder: decodes one entry stream symbol by symbol behind the caller's prefix
// and hands every complete entry, whole, to the test of the mode. A stream is decoded
// once in a run and then kept as text (stream_cache.h).
#include "dictionary/engine_state.h"
#include "dictionary/key_text.h"
#include "dictionary/listing_work.h"
#include "dictionary/match_rules.h"
#include "dictionary/stream_decoder.h"

#include <algorithm>
#include <array>
#include <cstring>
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

// Decodes a whole stream behind its prefix: every complete entry up to the end of the
// stream or the first fault (an invalid code, bits that end inside a code, an entry
// longer than 2,047 characters).
DecodedStream decode_stream(const SymbolCode& code, std::span<const std::uint8_t> bytes, std::string_view prefix) {
  DecodedStream stream;
  stream.length = static_cast<std::uint32_t>(bytes.size());
  stream.prefix = std::string(prefix);
  DecoderState decoder(bytes);
  std::array<std::uint8_t, format::ENTRY_BUFFER_SIZE + format::MAX_STRING_LENGTH> buffer{};
  std::copy(prefix.begin(), prefix.end(), buffer.begin());
  const std::size_t start = prefix.size();
  const std::size_t prefix_nul = prefix.find('\0');
  const std::size_t no_nul = prefix_nul == std::string_view::npos ? format::ENTRY_BUFFER_SIZE : prefix_nul;
  std::size_t written = start;
  std::size_t text_end = no_nul;  // the first NUL: the entry is read up to it
  while (!decoder.reader.at_end()) {
    SymbolText string;
    if (next_string(code, decoder, string) != Damage::none) break;
    const std::size_t size = string.bytes.size();
    if (written + size > format::ENTRY_BUFFER_SIZE) break;
    // Copied at a fixed size: the buffer has room past its end, the image padding after it.
    std::memcpy(buffer.data() + written, string.bytes.data(), format::MAX_STRING_LENGTH);
    if (string.first_nul < size && text_end > written + string.first_nul) text_end = written + string.first_nul;
    written += size;
    if (string.ends_entry()) {
      stream.text.append(reinterpret_cast<const char*>(buffer.data()), std::min(written, text_end));
      stream.ends.push_back(static_cast<std::uint32_t>(stream.text.size()));
      written = start;
      text_end = no_nul;
    }
  }
  return stream;
}

}  // namespace

int scan_stream(Engine& engine, std::size_t start, std::uint32_t offset, std::uint32_t length, int n, int mode) {
  DictionarySlot* slot = engine.slot();
  if (slot == nullptr || start > format::MAX_ENTRY_CHARS) return NOT_FOUND;
  engine.nearby.last_key.clear();
  const std::string_view prefix(reinterpret_cast<const char*>(engine.entry_buffer.data()), start);
  const DecodedStream* stream = engine.streams.find(offset, length, prefix);
  if (stream == nullptr) {
    // A stream outside the file, or one that cannot be read whole, holds no entry.
    const auto bytes = slot->file.region(offset, length);
    if (!bytes) return NOT_FOUND;
    // The headword listing reads each stream once, later and on several threads: not
    // kept, so that it does not push out the streams the searches come back to.
    if (mode == MODE_LIST) {
      if (engine.listing != nullptr) engine.listing->add_stream(*bytes, prefix);
      return NOT_FOUND;
    }
    stream = &engine.streams.keep(offset, decode_stream(slot->code, *bytes, prefix));
  }
  // Every entry begins with the prefix: what of it equals the key is compared once here.
  const std::size_t known = mode == MODE_WORD || mode == MODE_EXISTS ? known_prefix(prefix, engine.search_key) : 0;
  for (std::size_t i = 0; i < stream->count(); ++i) {
    const std::string_view entry = stream->entry(i);
    const bool stop = mode == MODE_NEARBY ? collect_entry(engine, entry)
                      : mode == MODE_LIST ? list_entry(engine, entry)
                                          : test_match(engine, entry, n, mode, known);
    if (stop) {
      std::copy(entry.begin(), entry.end(), engine.entry_buffer.begin());
      engine.entry_length = entry.size();
      return FOUND;
    }
  }
  return NOT_FOUND;
}

}  // namespace quilmar::dictionary
