// A writer of small QUILMAR.DCT files for the engine's tests, written from the format
// description independently of the compiler: any alphabet, string tables, code nodes and
// index widths, and an index of first-level records, blocks and leaves given one by one,
// so that tests can make files the compiler never writes (split lengths above 4,
// zero-offset leaf records, odd stream lengths, width-0 symbols) and damage any field.
//
// The byte code: with with_byte_code(), node 0 gives length 1 without reading bits and
// the string index has 8 bits, so an entry stream is one byte per character, the
// character's alphabet index.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace quilmar::dictionary::testing {

struct Node {
  std::uint8_t bits = 0;
  std::uint8_t value = 0;
  std::uint8_t miss = 0xFF;
  std::uint8_t row = 0;
  std::uint8_t length = 0;
  std::uint8_t kind = 0;
  std::uint8_t base = 0;
};

struct LeafRecordSpec {
  std::string chars;                // the P characters, code page 437
  std::vector<std::uint8_t> stream;
};

struct LeafSpec {
  int split = 0;
  std::vector<std::uint8_t> stream;     // P = 0
  std::vector<LeafRecordSpec> records;  // P > 0
  // Write the record that carries the end of the last stream before the zero record;
  // without it the last record has no usable successor.
  bool close_table = true;
  std::vector<std::uint8_t> raw;  // when not empty: the leaf's bytes as they stand
};

struct BlockSpec {
  unsigned char third = 0;
  LeafSpec leaf;
};

struct FirstLevelSpec {
  unsigned char first = 0;
  unsigned char second = 0;
  std::vector<BlockSpec> blocks;
};

// Where the writer put things.
struct Layout {
  std::uint32_t alphabet_at = 0;
  std::uint32_t index_at = 0;
  std::uint32_t resident_size = 0;
  std::uint32_t block_area_at = 0;
  std::uint32_t block_area_size = 0;
  std::vector<std::uint32_t> block_at;  // per first-level record
  std::vector<std::uint32_t> leaf_at;   // per block record, in file order
  std::uint32_t leaves_end = 0;
};

class FixtureWriter {
 public:
  std::vector<unsigned char> alphabet;                 // code page 437 characters
  std::array<std::vector<std::string>, 16> tables;     // tables[n], n >= 2: strings of n characters
  std::vector<Node> nodes;
  std::array<std::array<std::uint8_t, 16>, 4> widths{};
  int max_string_length = 2;
  std::vector<FirstLevelSpec> index;

  // The byte code over a default alphabet: NUL, 0x13, 0x14, blank, punctuation, digits,
  // letters and the accented letters used in tests.
  static FixtureWriter with_byte_code();
  static std::vector<unsigned char> default_alphabet();

  std::uint8_t index_of(unsigned char c) const;  // throws when c is not in the alphabet
  // Byte-code stream of entries: each text's characters, then NUL.
  std::vector<std::uint8_t> byte_stream(const std::vector<std::string>& texts) const;

  // A leaf with split length P (1 to 4) holding entry texts that share their first three
  // characters: one record per run of entries with the same next P characters.
  LeafSpec split_leaf(int split, const std::vector<std::string>& entries) const;

  std::vector<std::uint8_t> bytes(Layout* layout = nullptr) const;
};

// A dictionary in the byte code with one P = 0 leaf per three-character prefix, from
// entry texts (KEY 0x13 BODY): records ordered by their lower-cased characters.
FixtureWriter byte_code_dictionary(std::vector<std::string> entries);

// Big-endian patching of a built file.
void put_u16(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value);
void put_u24(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value);

}  // namespace quilmar::dictionary::testing
