// Reading and writing QUILMAR.CFG: six little-endian words, each checked before use.
#include "lookup/config.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "platform/regular_file.h"
#include "platform/replace_file.h"

namespace quilmar::lookup {
namespace {

// Turns the configuration record into its file bytes and back. Loading runs from the file through
// decode_config into the caller's record, then copies the two language words into the look-up
// state; saving runs the other way, from state to record to encode_config to a whole-file
// replacement. words_of and decode_config must keep the same word order, since nothing in the file
// names its words.
constexpr std::size_t WORD_COUNT = CONFIG_SIZE / 2;

bool is_language(std::int16_t value) { return value >= 0 && value < LANGUAGE_COUNT; }

std::array<std::uint16_t, WORD_COUNT> words_of(const ConfigRecord& r) {
  return {r.cycle_count,
          static_cast<std::uint16_t>(r.source_language),
          static_cast<std::uint16_t>(r.target_language),
          static_cast<std::uint16_t>(r.reserved1),
          static_cast<std::uint16_t>(r.reserved2),
          static_cast<std::uint16_t>(r.prompt_language)};
}

}  // namespace

std::array<std::uint8_t, CONFIG_SIZE> encode_config(const ConfigRecord& record) {
  std::array<std::uint8_t, CONFIG_SIZE> bytes{};
  const auto words = words_of(record);
  for (std::size_t i = 0; i < WORD_COUNT; ++i) {
    // Shifts give the same byte order on any host: 0102h goes out as 02h, 01h.
    bytes[2 * i] = static_cast<std::uint8_t>(words[i] & 0xFF);
    bytes[2 * i + 1] = static_cast<std::uint8_t>(words[i] >> 8);
  }
  return bytes;
}

ConfigRecord decode_config(std::span<const std::uint8_t> bytes, const ConfigRecord& base) {
  ConfigRecord record = base;
  // Halving drops an odd last byte: 7 bytes give 3 words, so reserved1 and what follows keep the
  // base's values. The index tests below against this count keep word() inside the span.
  const std::size_t whole_words = std::min(bytes.size(), CONFIG_SIZE) / 2;
  const auto word = [&](std::size_t i) {
    return static_cast<std::uint16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
  };
  const auto language = [&](std::size_t i, std::int16_t fallback) {
    if (i >= whole_words) return fallback;
    // The cast makes FFFFh -1, which is_language then refuses.
    const auto value = static_cast<std::int16_t>(word(i));
    return is_language(value) ? value : fallback;
  };
  if (whole_words > 0) {
    const std::uint16_t cycle = word(0);
    if (cycle >= 1 && cycle <= LANGUAGE_COUNT) record.cycle_count = cycle;
  }
  record.source_language = language(1, base.source_language);
  record.target_language = language(2, base.target_language);
  if (whole_words > 3) record.reserved1 = static_cast<std::int16_t>(word(3));
  if (whole_words > 4) record.reserved2 = static_cast<std::int16_t>(word(4));
  record.prompt_language = language(5, base.prompt_language);
  return record;
}

int load_config(const std::string& program_dir, ConfigRecord& record, LookupState& state) {
  const std::string path = program_dir + std::string(CONFIG_FILE_NAME);
  // Only a regular file is read: a directory would read as empty, and a FIFO would wait
  // for a writer.
  const auto head = platform::read_regular_file_head(path, CONFIG_SIZE);
  if (!head) return 0;
  const std::vector<std::uint8_t> bytes(head->begin(), head->end());
  record = decode_config(bytes, record);
  state.source_language = record.source_language;
  state.target_language = record.target_language;
  return 1;
}

bool save_config(const std::string& program_dir, ConfigRecord& record, const LookupState& state, std::string& error) {
  record.source_language = state.source_language;
  record.target_language = state.target_language;
  const auto bytes = encode_config(record);
  return platform::replace_file(program_dir + std::string(CONFIG_FILE_NAME), bytes, error);
}

std::string config_not_saved_line(const std::string& program_dir, const std::string& reason) {
  return "quilmar: your choices were not saved to " + program_dir + std::string(CONFIG_FILE_NAME) + " (" +
         reason + ")";
}

}  // namespace quilmar::lookup
