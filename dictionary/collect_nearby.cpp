// Collection of the keys that sort around a key: the first-level records from the key's
// place on (and the one just before it) are walked in file order, among those whose
// second character has the case of the key's, and every entry's key goes into a window
// of the ten last collected. Collection stops once ten keys were seen of which five sort
// at or after the key. Comparisons are on lower-cased text.
#include <algorithm>
#include <string>

#include "dictionary/engine_state.h"
#include "dictionary/index_walk.h"
#include "dictionary/key_text.h"

namespace quilmar::dictionary {
namespace {

constexpr std::size_t WINDOW_KEYS = 10;
constexpr std::size_t KEY_POOL_SIZE = 2860;
// Each key with its NUL gets a tenth of the pool, so the ten always fit.
constexpr std::size_t MAX_COLLECTED_KEY = KEY_POOL_SIZE / WINDOW_KEYS - 1;

std::string lowered(std::initializer_list<unsigned char> chars) {
  std::string s;
  for (const unsigned char c : chars) s += static_cast<char>(text::to_lower_char(c));
  return s;
}

bool case_differs(unsigned char key_initial, unsigned char record_second) {
  return (text::is_upper_char(key_initial) && text::is_lower_char(record_second)) ||
         (text::is_lower_char(key_initial) && text::is_upper_char(record_second));
}

// Every entry's key into the engine's window of nearby keys.
class NearbyCollector final : public EntryTest {
 public:
  explicit NearbyCollector(Engine& engine) : engine_(engine) {}
  // Repeats are skipped within a stream only.
  void begin_stream(std::string_view) override { engine_.nearby.last_key.clear(); }
  bool test(std::string_view entry) override;

 private:
  Engine& engine_;
};

bool NearbyCollector::test(std::string_view entry) {
  NearbyWindow& window = engine_.nearby;
  const std::string_view key = entry.substr(0, entry.find(static_cast<char>(format::SEPARATOR)));
  // Homographs follow each other in a stream: each key is collected once.
  if (key == window.last_key) return false;
  window.last_key = key;
  std::string candidate(key);
  text::lower_string(candidate);

  if (window.keys.size() == WINDOW_KEYS) window.keys.erase(window.keys.begin());
  window.keys.emplace_back(key.substr(0, MAX_COLLECTED_KEY));
  ++window.seen;
  if (text::compare_prefix(candidate, engine_.search_key, engine_.search_key.size()) >= 0) {
    ++window.at_or_after;
    if (window.at_or_after >= 5 && window.seen >= static_cast<int>(WINDOW_KEYS)) return true;
  }
  return false;
}

}  // namespace

int collect_nearby(Engine& engine, std::string_view key) {
  engine.match_count = 0;
  engine.nearby = NearbyWindow{};
  DictionarySlot* slot = engine.slot();
  if (slot == nullptr) return NOT_FOUND;
  key = up_to_nul(key).substr(0, MAX_KEY_LENGTH);
  engine.search_key = std::string(key);
  text::lower_string(engine.search_key);
  const std::string_view search_key = engine.search_key;
  const unsigned char initial = byte_at(key, 1);
  start_scan_budget(engine);

  NearbyCollector collector(engine);
  bool started = false;
  const std::uint32_t records = slot->index_record_count();
  for (std::uint32_t k = 0; k < records; ++k) {
    const IndexRecord record = index_record(*slot, k);
    if (case_differs(initial, record.second)) continue;
    const std::string p2 = lowered({record.first, record.second});
    if (text::compare_prefix(p2, search_key, 2) < 0) {
      // Only the last record before the key's place is taken; past the last record of
      // the index nothing follows, so the last record is the one before.
      if (k + 1 < records) {
        const IndexRecord next = index_record(*slot, k + 1);
        if (text::compare_prefix(lowered({next.first, next.second}), search_key, 2) <= 0) continue;
      }
    }
    if (text::compare_prefix(p2, search_key, 2) != 0) started = true;

    const auto block = load_block(engine, record);
    if (!block) continue;
    const std::uint32_t count = record.block_records();
    for (std::uint32_t j = 0; j < count; ++j) {
      const BlockRecord entry = block_record(*slot, *block, j);
      if (!entry.valid) continue;
      if (!started && key.size() != 2) {
        // Skip a leaf that lies wholly before the key: its prefix and the next one are
        // both below it. After the block's last record the next prefix is above all.
        const bool below = text::compare_prefix(lowered({record.first, record.second, entry.third}), search_key, 3) < 0;
        bool next_below = false;
        if (j + 1 < count) {
          const BlockRecord next = block_record(*slot, *block, j + 1);
          next_below = next.valid &&
                       text::compare_prefix(lowered({record.first, record.second, next.third}), search_key, 3) < 0;
        }
        if (below && next_below) continue;
      }
      const int r = for_each_stream(engine, {record.first, record.second, entry.third}, entry,
                                    [&](std::size_t start, std::uint32_t offset, std::uint32_t length) {
                                      return scan_stream(engine, start, offset, length, collector) == FOUND;
                                    });
      if (r == FOUND || r == FORMAT_ERROR) return r;
      if (engine.budget_spent) return NOT_FOUND;
    }
  }
  return NOT_FOUND;
}

}  // namespace quilmar::dictionary
