// The entry count: the highest meaning number present + 1. Numbers need not be dense (a
// dictionary made by other hands may skip some), so the numbered entries are read: every
// stream below a first-level record whose first character is a digit is decoded, the
// keys made only of digits give the candidates, and the highest one that a number search
// finds is taken.
#include <algorithm>
#include <array>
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

// Collects the numbers of the numbered entries of one stream, whose entries begin with
// prefix.
class NumberCollector {
 public:
  explicit NumberCollector(std::vector<std::uint32_t>& numbers) : numbers_(numbers) {}

  void scan(DictionarySlot& slot, std::span<const unsigned char> prefix, std::uint32_t start, std::uint32_t end) {
    if (start > end) return;
    const auto stream = slot.file.region(start, end - start);
    if (!stream) return;
    DecoderState decoder(*stream);
    begin_entry(prefix);
    while (!decoder.reader.at_end()) {
      SymbolText string;
      if (next_string(slot.code, decoder, string) != Damage::none) return;
      for (const std::uint8_t c : string.bytes) take(c);
      if (string.ends_entry()) {
        end_entry();
        begin_entry(prefix);
      }
    }
  }

 private:
  void begin_entry(std::span<const unsigned char> prefix) {
    value_ = 0;
    digits_ = 0;
    in_key_ = true;
    numbered_ = true;
    for (const unsigned char c : prefix) take(c);
  }
  void take(unsigned char c) {
    if (!in_key_) return;
    if (c == format::SEPARATOR || c == format::END_OF_ENTRY) {
      in_key_ = false;
      return;
    }
    if (!is_digit(c) || ++digits_ > 10) {
      numbered_ = false;
      in_key_ = false;
      return;
    }
    value_ = value_ * 10 + static_cast<std::uint64_t>(c - '0');
  }
  void end_entry() {
    if (numbered_ && digits_ > 0 && value_ <= HIGHEST_NUMBER) numbers_.push_back(static_cast<std::uint32_t>(value_));
  }

  std::vector<std::uint32_t>& numbers_;
  std::uint64_t value_ = 0;
  int digits_ = 0;
  bool in_key_ = true;
  bool numbered_ = true;
};

// The numbers of every numbered entry of the current dictionary, in no order.
std::vector<std::uint32_t> numbered_entries(Engine& engine) {
  DictionarySlot& slot = *engine.slot();
  std::vector<std::uint32_t> numbers;
  NumberCollector collector(numbers);
  start_scan_budget(engine);
  for (std::uint32_t k = 0; k < slot.index_record_count(); ++k) {
    const IndexRecord record = index_record(slot, k);
    if (!is_digit(record.first)) continue;
    const auto block = load_block(engine, record);
    if (!block) continue;
    for (std::uint32_t j = 0; j < record.block_records(); ++j) {
      const BlockRecord entry = block_record(slot, *block, j);
      if (!entry.valid) continue;
      std::array<unsigned char, 3 + format::MAX_SPLIT_LENGTH> prefix = {record.first, record.second, entry.third};
      const int split = read_split_length(engine, entry.leaf_start, entry.leaf_end);
      if (split < 0 || split > format::MAX_SPLIT_LENGTH) continue;
      if (split == 0) {
        collector.scan(slot, std::span(prefix).first(3), entry.leaf_start + 1, entry.leaf_end);
        continue;
      }
      LeafTable table(engine, entry.leaf_start, entry.leaf_end, split);
      LeafRecord leaf;
      while (table.next(leaf)) {
        if (!charge_scan(engine, leaf.stream_end - leaf.stream_start)) return numbers;
        std::copy_n(leaf.chars.begin(), split, prefix.begin() + 3);
        collector.scan(slot, std::span(prefix).first(format::leaf_record_size(split)), leaf.stream_start,
                       leaf.stream_end);
      }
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
