// The headwords of a language, listed from the dictionary itself when a suggestion is
// first asked for that language: every word entry under the language's letter is
// decoded once, and its key and meaning count go into the language's HeadwordTable,
// which the open dictionary keeps. The index is walked on the calling thread, which
// gathers the streams; they are then decoded on several threads (listing_work.h).
#include <algorithm>
#include <string>
#include <thread>

#include "dictionary/engine_state.h"
#include "dictionary/index_walk.h"
#include "dictionary/key_text.h"
#include "dictionary/listing_work.h"

namespace quilmar::dictionary {
namespace {

constexpr unsigned char FIRST_LANGUAGE_LETTER = 'A';

// Below this many stream bytes a language is decoded on the calling thread alone:
// starting threads would cost more than they save.
constexpr std::uint64_t THREADED_LISTING_BYTES = 64 * 1024;
constexpr unsigned MAX_LISTING_THREADS = 8;

unsigned listing_threads(const Engine& engine, const ListingWork& work) {
  if (engine.listing_threads > 0) return engine.listing_threads;
  if (work.stream_bytes() < THREADED_LISTING_BYTES) return 1;
  return std::clamp(std::thread::hardware_concurrency(), 1u, MAX_LISTING_THREADS);
}

// Every word entry of the first-level records whose first character is letter.
HeadwordTable list_language(Engine& engine, unsigned char letter) {
  ListingWork work;
  DictionarySlot& slot = *engine.slot();
  start_scan_budget(engine);
  const std::uint32_t records = slot.index_record_count();
  for (std::uint32_t k = 0; k < records && !engine.budget_spent; ++k) {
    const IndexRecord record = index_record(slot, k);
    if (record.first != letter) continue;
    const auto block = load_block(engine, record);
    if (!block) continue;
    for (std::uint32_t j = 0; j < record.block_records(); ++j) {
      const BlockRecord entry = block_record(slot, *block, j);
      if (!entry.valid) continue;
      // A damaged leaf ends only its own part of the listing; a stream that cannot be
      // read holds no entry.
      for_each_stream(engine, {record.first, record.second, entry.third}, entry,
                      [&](std::size_t start, std::uint32_t offset, std::uint32_t length) {
                        if (const auto bytes = slot.file.region(offset, length))
                          work.add_stream(*bytes, engine.entry_prefix(start));
                        return false;
                      });
      if (engine.budget_spent) break;
    }
  }
  return work.decode(slot.code, listing_threads(engine, work));
}

}  // namespace

std::vector<Suggestion> similar_words(Engine& engine, std::string_view key) {
  DictionarySlot* slot = engine.slot();
  key = up_to_nul(key).substr(0, MAX_KEY_LENGTH);
  if (slot == nullptr || key.size() < 2) return {};
  const unsigned char letter = text::to_upper_char(byte_at(key, 0));
  if (letter < FIRST_LANGUAGE_LETTER || letter >= FIRST_LANGUAGE_LETTER + slot->headwords.size()) return {};
  std::optional<HeadwordTable>& table = slot->headwords[letter - FIRST_LANGUAGE_LETTER];
  if (!table) table.emplace(list_language(engine, letter));
  return table->closest(key.substr(1));
}

}  // namespace quilmar::dictionary
