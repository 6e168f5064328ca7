// The suggestions for a word the dictionary lacks: from the file's suggestion section
// (suggestion_index.h) when it has one; else from the headwords of the language, listed
// from the dictionary itself when a suggestion is first asked for that language (every
// word entry under the language's letter decoded once, its key and meaning count put
// into the language's HeadwordTable, which the open dictionary keeps).
#include <algorithm>
#include <string>

#include "dictionary/engine_state.h"
#include "dictionary/index_walk.h"
#include "dictionary/key_text.h"
#include "dictionary/stream_decoder.h"

namespace quilmar::dictionary {
namespace {

constexpr unsigned char FIRST_LANGUAGE_LETTER = 'A';

// Every word entry of the first-level records whose first character is letter.
HeadwordTable list_language(Engine& engine, unsigned char letter) {
  HeadwordTable table;
  const auto take_word = [&table](std::string_view entry) {
    if (const auto headword = word_entry_headword(entry)) table.add(headword->word, headword->meanings);
    return false;
  };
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
      // A damaged leaf or stream ends only its own part of the listing; a stream that
      // cannot be read holds no entry.
      for_each_stream(engine, {record.first, record.second, entry.third}, entry,
                      [&](std::size_t start, std::uint32_t offset, std::uint32_t length) {
                        if (const auto bytes = slot.file.region(offset, length))
                          decode_entries(slot.code, *bytes, engine.entry_prefix(start), take_word);
                        return false;
                      });
      if (engine.budget_spent) break;
    }
  }
  table.index();
  return table;
}

}  // namespace

std::vector<Suggestion> similar_words(Engine& engine, std::string_view key) {
  DictionarySlot* slot = engine.slot();
  key = up_to_nul(key).substr(0, MAX_KEY_LENGTH);
  if (slot == nullptr || key.size() < 2) return {};
  const unsigned char letter = text::to_upper_char(byte_at(key, 0));
  if (letter < FIRST_LANGUAGE_LETTER || letter >= FIRST_LANGUAGE_LETTER + slot->headwords.size()) return {};
  if (slot->suggestions.state() != SuggestionIndex::State::absent)
    return slot->suggestions.closest(slot->file, letter - FIRST_LANGUAGE_LETTER, key.substr(1));
  return listed_similar_words(engine, key);
}

std::vector<Suggestion> listed_similar_words(Engine& engine, std::string_view key) {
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
