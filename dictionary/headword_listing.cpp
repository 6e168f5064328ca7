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

// The meaning numbers a word entry's body gives: its own and one per step after it
// ("+", or the "=" of a negative number, each begin one).
int meanings_of(std::string_view body) {
  int count = 1;
  for (const char c : body) count += (c == '+' || c == '=') ? 1 : 0;
  return count;
}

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
  slot.code.prepare_listing_tables();  // before any stream is decoded, on any thread
  engine.listing = &work;
  engine.match_count = 0;
  engine.search_key.clear();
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
      // A damaged leaf ends only its own part of the listing.
      scan_whole_leaf(engine, {record.first, record.second, entry.third}, entry, MODE_LIST);
      if (engine.budget_spent) break;
    }
  }
  engine.listing = nullptr;
  return work.decode(slot.code, listing_threads(engine, work));
}

}  // namespace

bool list_entry(Engine& engine, std::string_view entry) {
  if (engine.listing == nullptr) return false;
  const std::size_t separator = entry.find(static_cast<char>(format::SEPARATOR));
  if (separator == std::string_view::npos || separator < 2) return false;
  engine.listing->add_word(entry.substr(1, separator - 1), meanings_of(entry.substr(separator + 1)));
  return false;
}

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
