// The entry count: the highest meaning number present + 1. Numbers need not be dense (a
// dictionary made by other hands may skip some), so the numbered entries are read: every
// stream below a first-level record whose first character is a digit is decoded, the
// keys made only of digits give the candidates, and the highest one that a number search
// finds is taken.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "dictionary/engine_state.h"
#include "dictionary/index_walk.h"
#include "dictionary/stream_decoder.h"

namespace quilmar::dictionary {
namespace {

// Meaning numbers above this are not counted (the count is a 32-bit signed value).
constexpr std::uint64_t HIGHEST_NUMBER = 0x7FFFFFFE;
// Candidates tried from the top when the highest fails its check.
constexpr std::size_t CHECKED_CANDIDATES = 16;

bool is_digit(unsigned char c) { return c >= '0' && c <= '9'; }

// The number of a numbered entry: its key (up to the separator) made only of digits, at
// most ten of them, up to HIGHEST_NUMBER; nullopt for any other entry.
std::optional<std::uint32_t> entry_number(std::string_view entry) {
  const std::string_view key = entry.substr(0, entry.find(static_cast<char>(format::SEPARATOR)));
  if (key.empty() || key.size() > 10) return std::nullopt;
  std::uint64_t value = 0;
  for (const char c : key) {
    if (!is_digit(static_cast<unsigned char>(c))) return std::nullopt;
    value = value * 10 + static_cast<std::uint64_t>(c - '0');
  }
  if (value > HIGHEST_NUMBER) return std::nullopt;
  return static_cast<std::uint32_t>(value);
}

// The numbers of every numbered entry of the current dictionary, in no order.
std::vector<std::uint32_t> numbered_entries(Engine& engine) {
  DictionarySlot& slot = *engine.slot();
  std::vector<std::uint32_t> numbers;
  const auto take_number = [&numbers](std::string_view entry) {
    if (const auto number = entry_number(entry)) numbers.push_back(*number);
    return false;
  };
  start_scan_budget(engine);
  for (std::uint32_t k = 0; k < slot.index_record_count() && !engine.budget_spent; ++k) {
    const IndexRecord record = index_record(slot, k);
    if (!is_digit(record.first)) continue;
    const auto block = load_block(engine, record);
    if (!block) continue;
    for (std::uint32_t j = 0; j < record.block_records() && !engine.budget_spent; ++j) {
      const BlockRecord entry = block_record(slot, *block, j);
      if (!entry.valid) continue;
      for_each_stream(engine, {record.first, record.second, entry.third}, entry,
                      [&](std::size_t start, std::uint32_t offset, std::uint32_t length) {
                        if (const auto bytes = slot.file.region(offset, length))
                          decode_entries(slot.code, *bytes, engine.entry_prefix(start), take_number);
                        return false;
                      });
    }
  }
  return numbers;
}

bool number_found(Engine& engine, std::uint32_t number) {
  LookupResult result;
  return lookup_entry(engine, std::to_string(number), &result, 1, MODE_NUMBER) == FOUND &&
         static_cast<std::uint32_t>(result.number) == number;
}

}  // namespace

std::int32_t count_entries(Engine& engine) {
  if (engine.slot() == nullptr) return 0;
  std::vector<std::uint32_t> numbers = numbered_entries(engine);
  std::sort(numbers.begin(), numbers.end(), std::greater<>());
  numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
  // The highest number that a number search reaches (an entry such as "007" is not
  // reached by the search for 7).
  for (std::size_t i = 0; i < numbers.size() && i < CHECKED_CANDIDATES; ++i) {
    if (number_found(engine, numbers[i])) return static_cast<std::int32_t>(numbers[i] + 1);
  }
  return 0;
}

}  // namespace quilmar::dictionary
