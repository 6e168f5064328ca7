// Opening and closing dictionaries: result codes, the header checks, the load limit, the
// two slots, the counts, the code-page conversion, and the checks that refuse a file
// whose offsets or counts point where the format does not allow.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "dictionary/dictionary.h"
#include "dictionary/format.h"
#include "bit_writer.h"
#include "dictionaries.h"
#include "engine_rig.h"
#include "fixture_writer.h"

namespace quilmar::dictionary::testing {
namespace {

std::vector<std::string> sample_entries() {
  return {entry("Acat", "1"), entry("Adog", "2"), entry("Bchat", "1"), entry("0", "zero+0"),
          entry("1", "cat+0"), entry("2", "dog+0"),  entry("Caf\x82", "3")};
}

std::vector<std::uint8_t> sample_file(Layout* layout = nullptr) {
  return byte_code_dictionary(sample_entries()).bytes(layout);
}

TEST(OpenDictionary, OpensAValidFileAndFindsItsEntries) {
  EngineRig rig(sample_file());
  ASSERT_EQ(rig.code, FOUND);
  EXPECT_EQ(rig.lookup("Acat").number, 1);
  EXPECT_EQ(rig.last_code, FOUND);
  EXPECT_EQ(rig.engine.dictionary_language_count(), 5);
}

TEST(OpenDictionary, CountsAreZeroBeforeTheFirstOpenAndKeptAfterClosing) {
  DictionaryEngine engine;
  EXPECT_EQ(engine.dictionary_language_count(), 0);
  EXPECT_EQ(engine.dictionary_entry_count(), 0);
  EXPECT_EQ(engine.open_dictionary("/nonexistent/QUILMAR.DCT"), OPEN_FAILED);
  EXPECT_EQ(engine.dictionary_language_count(), 0);

  TempFile file(sample_file());
  ASSERT_EQ(engine.open_dictionary(file.path()), FOUND);
  EXPECT_EQ(engine.dictionary_language_count(), 5);
  EXPECT_EQ(engine.dictionary_entry_count(), 3);
  EXPECT_EQ(engine.close_dictionary(), 0);
  EXPECT_EQ(engine.dictionary_language_count(), 5);
  EXPECT_EQ(engine.dictionary_entry_count(), 3);
}

// The count is probed on first demand, or at closing when not asked before; either way it
// is the last opened dictionary's and keeps its value after closing. Each case is a run of
// steps: 'a' opens the first dictionary (3 numbered entries), 'b' the second (10), 'x' a
// missing file, 'c' closes, 's0' and 's1' make a slot current, and a digit string checks
// the count.
TEST(EntryCount, IsTheLastOpenedDictionarysWhenAskedBeforeOrAfterClosing) {
  auto second_entries = sample_entries();
  for (int i = 3; i <= 9; ++i) second_entries.push_back(entry(std::to_string(i), "x+0"));
  TempFile first(sample_file());
  TempFile second(byte_code_dictionary(second_entries).bytes());
  struct Case {
    const char* name;
    std::vector<std::string> steps;
  };
  const std::vector<Case> cases = {
      {"asked while open, then after close", {"0", "a", "3", "c", "3"}},
      {"first asked after close", {"a", "c", "3", "3"}},
      {"a failed open keeps the pending count", {"a", "x", "3", "c", "3"}},
      {"a failed open after close keeps it", {"a", "c", "x", "3"}},
      {"second opened unasked, closed, then asked", {"a", "b", "c", "10", "c", "10"}},
      {"both asked while open", {"a", "3", "b", "10", "c", "10", "c", "10"}},
      {"both closed unasked", {"a", "b", "c", "c", "10"}},
      {"a third open refused while pending", {"a", "b", "a", "c", "10"}},
      {"reopened after close", {"b", "c", "a", "3", "c", "3"}},
      {"first made current before asking", {"a", "b", "s0", "10", "s1", "10"}},
      {"first current, closed unasked", {"a", "b", "s0", "c", "10", "c", "10"}},
      {"second current again, asked", {"b", "a", "s0", "s1", "3"}},
  };
  for (const Case& c : cases) {
    DictionaryEngine engine;
    for (const std::string& step : c.steps) {
      if (step == "a") {
        engine.open_dictionary(first.path());
      } else if (step == "b") {
        engine.open_dictionary(second.path());
      } else if (step == "x") {
        EXPECT_EQ(engine.open_dictionary("/nonexistent/QUILMAR.DCT"), OPEN_FAILED) << c.name;
      } else if (step == "c") {
        EXPECT_EQ(engine.close_dictionary(), 0) << c.name;
      } else if (step == "s0" || step == "s1") {
        EXPECT_EQ(engine.select_dictionary(step[1] - '0'), 0) << c.name;
      } else {
        EXPECT_EQ(engine.dictionary_entry_count(), std::stoi(step)) << c.name << ", step " << step;
      }
    }
  }
}

TEST(OpenDictionary, MissingFileGivesOneWithOrWithoutRetry) {
  DictionaryEngine engine;
  EXPECT_EQ(engine.open_dictionary("/nonexistent/QUILMAR.DCT", false), OPEN_FAILED);
  EXPECT_EQ(engine.open_dictionary("/nonexistent/QUILMAR.DCT", true), OPEN_FAILED);
  EXPECT_EQ(engine.open_dictionary("/tmp"), OPEN_FAILED);  // a directory
  EXPECT_EQ(engine.close_dictionary(), 1);
}

TEST(OpenDictionary, ThirdOpenGivesSeventeenAndLeavesBothOpen) {
  auto second_entries = sample_entries();
  second_entries.push_back(entry("Aowl", "9"));
  TempFile first(sample_file());
  TempFile second(byte_code_dictionary(second_entries).bytes());
  DictionaryEngine engine;
  ASSERT_EQ(engine.open_dictionary(first.path()), FOUND);
  ASSERT_EQ(engine.open_dictionary(second.path()), FOUND);
  EXPECT_EQ(engine.open_dictionary(first.path()), TOO_MANY_OPEN);
  // The most recently opened dictionary is current; closing it makes the first current.
  EXPECT_EQ(engine.lookup_entry("Aowl", nullptr, 1, MODE_EXISTS), FOUND);
  EXPECT_EQ(engine.close_dictionary(), 0);
  EXPECT_EQ(engine.lookup_entry("Aowl", nullptr, 1, MODE_EXISTS), NOT_FOUND);
  EXPECT_EQ(engine.lookup_entry("Acat", nullptr, 1, MODE_EXISTS), FOUND);
  EXPECT_EQ(engine.close_dictionary(), 0);
  EXPECT_EQ(engine.close_dictionary(), 1);
  EXPECT_EQ(engine.lookup_entry("Acat", nullptr, 1, MODE_EXISTS), NOT_FOUND);
  // A slot freed by closing is taken again.
  EXPECT_EQ(engine.open_dictionary(second.path()), FOUND);
  EXPECT_EQ(engine.lookup_entry("Aowl", nullptr, 1, MODE_EXISTS), FOUND);
}

TEST(OpenDictionary, HeaderTotalSizeIsCheckedAgainstTheFileLength) {
  const auto good = sample_file();
  struct Case {
    const char* name;
    std::uint32_t total_size;
    int code;
  };
  const auto length = static_cast<std::uint32_t>(good.size());
  for (const Case& c : {Case{"zero", 0, FORMAT_ERROR}, Case{"equal to the length", length, FOUND},
                        Case{"one below", length - 1, FOUND}, Case{"one above", length + 1, FORMAT_ERROR}}) {
    auto bytes = good;
    put_u24(bytes, format::TOTAL_SIZE_AT, c.total_size);
    EngineRig rig(bytes);
    EXPECT_EQ(rig.code, c.code) << c.name;
  }
}

TEST(OpenDictionary, FilesTooShortForTheHeaderAreRefused) {
  for (const std::size_t size : {0u, 1u, 13u}) {
    EngineRig rig(std::vector<std::uint8_t>(size, 0x01));
    EXPECT_EQ(rig.code, FORMAT_ERROR) << size;
  }
  // Fourteen bytes pass the probe, but the resident part cannot be read.
  std::vector<std::uint8_t> header(14, 0);
  put_u24(header, 0, 14);
  put_u16(header, format::RESIDENT_SIZE_AT, 400);
  EngineRig rig(header);
  EXPECT_EQ(rig.code, IMAGE_UNREADABLE);
}

TEST(OpenDictionary, LoadLimitDecidesWhetherBlocksComeFromMemory) {
  Layout layout;
  const auto good = sample_file(&layout);
  const std::int32_t sum = static_cast<std::int32_t>(layout.resident_size + layout.block_area_size);
  // With the block area on disk damaged after opening (before any search read it), only a
  // loaded block area still finds the word.
  auto damaged = good;
  for (std::uint32_t i = 0; i < layout.block_area_size; ++i) damaged[layout.block_area_at + i] = 0xEE;
  struct Case {
    std::int32_t limit;
    bool blocks_loaded;
  };
  for (const Case& c : {Case{-1, true}, Case{0, false}, Case{sum - 1, false}, Case{sum, false},
                        Case{sum + 1, true}, Case{1 << 30, true}}) {
    EngineRig rig(good, c.limit);
    ASSERT_EQ(rig.code, FOUND) << c.limit;
    EngineRig sound(good, c.limit);
    EXPECT_EQ(sound.exists("Adog"), FOUND) << c.limit;
    rig.file.write(damaged);
    EXPECT_EQ(rig.exists("Adog"), c.blocks_loaded ? FOUND : NOT_FOUND) << c.limit;
  }
}

TEST(OpenDictionary, ConvertsTheAlphabetFromMacintoshRoman) {
  Layout layout;
  const auto bytes = sample_file(&layout);
  // The file holds é as Macintosh Roman 0x8E; the engine compares and returns 0x82.
  const auto alphabet = FixtureWriter::default_alphabet();
  const auto at = std::find(alphabet.begin(), alphabet.end(), 0x82) - alphabet.begin();
  ASSERT_EQ(bytes[layout.alphabet_at + static_cast<std::size_t>(at)], 0x8E);
  EngineRig rig(bytes);
  const LookupResult r = rig.lookup("Caf\x82");
  EXPECT_EQ(rig.last_code, FOUND);
  EXPECT_EQ(r.headword, "Caf\x82");
  EXPECT_EQ(r.number, 3);
  // NUL and the separator survive the conversion: the numbered entry splits at 0x13.
  EXPECT_EQ(rig.lookup("1", MODE_NUMBER).text, "cat+0");
}

TEST(OpenDictionary, StringTablesAreResolvedToCharacters) {
  // A code with one two-character string, "at": bit 1 gives it (width 0), bit 0 and an
  // 8-bit alphabet index give one character.
  FixtureWriter w = byte_code_dictionary({entry("Achat", "1")});
  w.tables[2] = {"at"};
  w.nodes = {Node{.bits = 1, .value = 0, .miss = 0xFE, .row = 0, .length = 1},
             Node{.bits = 0, .value = 1, .miss = 0xFF, .row = 0, .length = 2}};
  w.widths[0][1] = 8;
  w.widths[0][2] = 0;
  BitWriter bw;
  bw.put(1, 1);  // "at"
  constexpr unsigned char rest[] = {0x13, '1', 0};
  for (const unsigned char c : rest) bw.put(0, 1).put(w.index_of(c), 8);
  w.index[0].blocks[0].leaf.stream = bw.bytes();
  EngineRig rig(w.bytes());
  ASSERT_EQ(rig.code, FOUND);
  const LookupResult r = rig.lookup("Achat");
  EXPECT_EQ(rig.last_code, FOUND);
  EXPECT_EQ(r.headword, "Achat");
  EXPECT_EQ(r.number, 1);
}

// Damage to the header fields that a reader trusting the file would follow outside the
// image: each is refused at opening with 12.
TEST(OpenDictionary, RefusesHeaderFieldsPointingOutsideTheImage) {
  Layout layout;
  const auto good = sample_file(&layout);
  using Patch = std::function<void(std::vector<std::uint8_t>&)>;
  struct Case {
    const char* name;
    Patch patch;
  };
  const std::vector<Case> cases = {
      {"load image above 65,535 bytes",
       [](auto& b) { put_u16(b, format::BLOCK_AREA_SIZE_AT, 0xFFFF); }},
      {"resident part shorter than the header", [](auto& b) { put_u16(b, format::RESIDENT_SIZE_AT, 100); }},
      {"max string length 1", [](auto& b) { b[format::MAX_STRING_LENGTH_AT] = 1; }},
      {"max string length 16", [](auto& b) { b[format::MAX_STRING_LENGTH_AT] = 16; }},
      {"alphabet of 257", [](auto& b) { put_u16(b, format::string_count_at(1), 257); }},
      {"alphabet past the resident part",
       [&](auto& b) { put_u16(b, format::string_table_at(1), layout.resident_size - 3); }},
      {"string table past the resident part",
       [&](auto& b) {
         put_u16(b, format::string_table_at(2), layout.resident_size - 1);
         put_u16(b, format::string_count_at(2), 1);
       }},
      {"string table character outside the alphabet",
       [&](auto& b) {
         put_u16(b, format::string_table_at(2), layout.index_at);
         put_u16(b, format::string_count_at(2), 1);
         b[layout.index_at] = 0xF0;
       }},
      {"index width of 17", [](auto& b) { b[format::index_width_at(3, 2)] = 17; }},
      {"index past the resident part", [&](auto& b) { put_u16(b, format::INDEX_OFFSET_AT, layout.resident_size - 4); }},
      {"index length not a multiple of 4", [](auto& b) { put_u16(b, format::INDEX_LENGTH_AT, 6); }},
      {"index character outside the alphabet", [&](auto& b) { b[layout.index_at + 1] = 0xF0; }},
      {"block running backwards", [&](auto& b) { put_u16(b, layout.index_at + 6, layout.block_at[0] - 4); }},
      {"block of partial records", [&](auto& b) { put_u16(b, layout.index_at + 6, layout.block_at[1] + 1); }},
      {"block longer than 508 bytes",
       [&](auto& b) {
         const std::size_t last = layout.index_at + 4 * layout.block_at.size();
         put_u16(b, last + 2, layout.block_at.back() + 512);
       }},
      {"block past the load image",
       [&](auto& b) {
         const std::size_t last = layout.index_at + 4 * layout.block_at.size();
         put_u16(b, last + 2, layout.block_area_at + layout.block_area_size);
       }},
  };
  for (const Case& c : cases) {
    auto bytes = good;
    c.patch(bytes);
    EngineRig rig(bytes);
    EXPECT_EQ(rig.code, FORMAT_ERROR) << c.name;
    EXPECT_EQ(rig.exists("Acat"), NOT_FOUND) << c.name;
  }
}

// The count is the highest meaning number present + 1, whatever gaps lie below it, so
// that the random meaning can reach every meaning. Both writers, and the compiler with
// gaps that fall inside and across first-level records.
TEST(EntryCount, IsTheHighestMeaningNumberPlusOne) {
  struct Case {
    const char* name;
    std::vector<int> numbers;
    std::int32_t count;
  };
  const auto range = [](int first, int last, std::vector<int> more = {}) {
    std::vector<int> numbers;
    for (int i = first; i <= last; ++i) numbers.push_back(i);
    numbers.insert(numbers.end(), more.begin(), more.end());
    return numbers;
  };
  const std::vector<Case> cases = {
      {"none", {}, 0},
      {"only 0", {0}, 1},
      {"1 to 7", range(1, 7), 8},
      {"0 to 100", range(0, 100), 101},
      {"1 to 1000", range(1, 1000), 1001},
      {"a gap after 5", range(0, 5, {7, 8, 9}), 10},
      {"a gap of hundreds", range(0, 20, {900, 901}), 902},
      {"more digits after a gap", range(1, 9, {12000}), 12001},
      {"only a high number", {4321}, 4322},
      {"9 sorts after 12000", {9, 12000, 1}, 12001},
  };
  for (const Writer writer : all_writers()) {
    for (const Case& c : cases) {
      std::vector<std::string> entries = {entry("Acat", "1"), entry("P1", "note")};
      for (const int i : c.numbers) entries.push_back(entry(std::to_string(i), "x+0"));
      EngineRig rig(write_dictionary(writer, entries));
      ASSERT_EQ(rig.code, FOUND) << c.name;
      EXPECT_EQ(rig.engine.dictionary_entry_count(), c.count) << writer_name(writer) << ": " << c.name;
    }
  }
}

// A numbered key that the number search cannot reach (leading zeros) does not count.
TEST(EntryCount, TakesOnlyNumbersThatTheSearchFinds) {
  EngineRig rig(write_dictionary(Writer::compiler, {entry("1", "x+0"), entry("2", "y+0"), entry("0077", "z+0")}));
  ASSERT_EQ(rig.code, FOUND);
  EXPECT_EQ(rig.engine.dictionary_entry_count(), 3);
}

}  // namespace
}  // namespace quilmar::dictionary::testing
