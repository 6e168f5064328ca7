// The engine's state: the table of two dictionary slots with the current one, the two
// counts, and the buffers one search uses (keys, block, leaf records, stream chunks, the
// entry under decoding, the match count and the nearby-key window). One object per
// engine; nothing is global, so several engines can live in one process.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "dictionary/dictionary.h"
#include "dictionary/dictionary_file.h"
#include "dictionary/entry_test.h"
#include "dictionary/format.h"
#include "dictionary/header.h"
#include "dictionary/index_accelerator.h"
#include "dictionary/match_memo.h"
#include "dictionary/page_memory.h"
#include "dictionary/similar_words.h"
#include "dictionary/stream_cache.h"
#include "dictionary/suggestion_index.h"
#include "dictionary/symbol_code.h"

namespace quilmar::dictionary {

// One open dictionary: its mapped file, its converted load image, what was checked of it,
// and what opening built from it (the symbol code with its fast table, the index
// accelerator).
struct DictionarySlot {
  DictionaryFile file;
  DictionaryHeader header;
  // File bytes from offset 0 (resident part, maybe blocks), then IMAGE_PADDING zero bytes
  // for the code. Its pages are all made when it is taken: the file's bytes fill it at once.
  PageMemory image;
  std::uint32_t image_size = 0;  // bytes loaded, padding excluded
  std::uint32_t alphabet_count = 0;
  // The first damage a search met in the file's structure (a stream that breaks the code,
  // a split length above 4); checksum damage is kept by the file itself.
  Damage met = Damage::none;
  SymbolCode code;
  IndexAccelerator accelerator;
  // The suggestion section, when the file has one (read on demand, per language).
  SuggestionIndex suggestions;
  // For a file without it: the headwords of each language ('A' to 'E'), listed on the
  // first suggestion asked for it and kept while the dictionary is open
  // (headword_listing.cpp).
  std::array<std::optional<HeadwordTable>, 5> headwords;

  // What the searches remembered of this file while another slot is current, given back
  // when it is current again (empty while it is current: the engine holds it then).
  MatchMemo parked_memo;
  StreamCache parked_streams;

  std::span<const std::uint8_t> bytes() const { return {image.get(), image_size}; }
  std::span<const std::uint8_t> padded_bytes() const { return {image.get(), image_size + SymbolCode::IMAGE_PADDING}; }
  // The alphabet character of an index below alphabet_count.
  std::uint8_t alphabet_char(std::uint8_t index) const { return image[header.table_offset[1] + index]; }
  bool blocks_in_image() const { return image_size > header.resident_size; }
  std::uint32_t index_record_count() const { return header.index_records(); }
};

// The keys collected around a word (at most ten, oldest first) and the counters that
// decide when the window is complete.
struct NearbyWindow {
  std::vector<std::string> keys;
  std::string last_key;  // key of the previous entry of the current stream
  int seen = 0;
  int at_or_after = 0;
};

// Keys are taken up to this many characters by lookup_entry and collect_nearby.
inline constexpr std::size_t MAX_KEY_LENGTH = 127;

struct EngineState {
  std::array<DictionarySlot, 2> slots;
  int open_count = 0;
  int current = -1;  // index of the current slot, -1 when none is open

  int language_count = 0;
  // The entry count of the last opened dictionary, probed on first demand: pending from
  // its opening until entry_count_of or close_dictionary resolves it, in counted_slot
  // (the slot of the last opened, which may not be current by then).
  std::int32_t entry_count = 0;
  bool entry_count_pending = false;
  int counted_slot = -1;

  // Search state.
  std::string search_key;  // folded (word search) or lower-cased (nearby collection)
  std::string plural_key;
  int match_count = 0;
  std::uint64_t scan_budget = 0;  // bytes of leaves and streams one search may still read
  bool budget_spent = false;

  std::array<std::uint8_t, format::IO_BUFFER_SIZE> block_buffer{};
  std::array<std::uint8_t, format::LEAF_BUFFER_SIZE> leaf_buffer{};
  // A whole string fits after the last character, for copies of fixed size.
  std::array<std::uint8_t, format::ENTRY_BUFFER_SIZE + format::MAX_STRING_LENGTH> entry_buffer{};
  std::size_t entry_length = 0;  // length of the entry last accepted, NUL excluded

  NearbyWindow nearby;
  // What the searches of the current dictionary found before; each slot keeps its own
  // (parked in the slot while another is current), so nothing found in one file is
  // answered from the other.
  MatchMemo memo;
  StreamCache streams;

  DictionarySlot* slot() { return current >= 0 ? &slots[static_cast<std::size_t>(current)] : nullptr; }
  std::string_view entry_text() const {
    return {reinterpret_cast<const char*>(entry_buffer.data()), entry_length};
  }
  // The prefix a caller of scan_stream has written: the first start characters.
  std::string_view entry_prefix(std::size_t start) const {
    return {reinterpret_cast<const char*>(entry_buffer.data()), start};
  }
};

using Engine = EngineState;

// Keeps damage a search met in the current dictionary, the first only.
inline void note_damage(Engine& engine, Damage damage) {
  DictionarySlot* slot = engine.slot();
  if (slot != nullptr && slot->met == Damage::none) slot->met = damage;
}

// Loading (loader.cpp).
int open_dictionary(Engine& engine, const std::string& path, bool retry, std::int32_t limit);
int close_dictionary(Engine& engine);
int select_dictionary(Engine& engine, int slot);
// Makes an open slot (or none, -1) current, parking what the searches remember of the
// one current before and taking back what was parked for the new one.
void change_current(Engine& engine, int slot);
// The entry count of the last opened dictionary, found now if still pending.
std::int32_t entry_count_of(Engine& engine);
// The entry count of the current dictionary: its highest meaning number + 1, 0 when it
// has no numbered entry (entry_count.cpp).
std::int32_t count_entries(Engine& engine);

// The n-th entry matching key under mode's rule; its text is then entry_text().
// 0 found, 12 a leaf with a split length above 4, 5 otherwise (find_entry.cpp).
int find_entry(Engine& engine, std::string_view key, int n, int mode);
// The same walk with the caller's test of each entry: 0 when the test said stop.
int find_entry(Engine& engine, std::string_view key, EntryTest& test);

// Decodes the stream at offset and applies test to each entry; the prefix of start
// characters is already in entry_buffer. 0 when the test said stop (the entry is then
// entry_text()), 5 when the stream ended, held an invalid code or could not be read
// (scan_stream.cpp).
int scan_stream(Engine& engine, std::size_t start, std::uint32_t offset, std::uint32_t length, EntryTest& test);

// The reading allowance of one search: twice the file's length, since a sound file has
// each leaf and each stream read once. charge_scan takes length bytes of it; false once
// it is spent, which only a damaged file (overlapping leaves or streams) can cause.
void start_scan_budget(Engine& engine);
bool charge_scan(Engine& engine, std::uint64_t length);

// lookup_entry of the engine (lookup_entry.cpp).
int lookup_entry(Engine& engine, std::string_view key, LookupResult* out, int n, int mode);
// collect_nearby of the engine (collect_nearby.cpp).
int collect_nearby(Engine& engine, std::string_view key);

// The suggestions for a key the dictionary lacks (headword_listing.cpp): from the file's
// suggestion section when it has one (none when it is damaged), else from the listing.
std::vector<Suggestion> similar_words(Engine& engine, std::string_view key);
// The same from the listing of the key's language, whatever the file holds.
std::vector<Suggestion> listed_similar_words(Engine& engine, std::string_view key);

}  // namespace quilmar::dictionary
