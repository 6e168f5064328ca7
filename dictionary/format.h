// The layout of QUILMAR.DCT, shared by the engine that reads it and the compiler that
// writes it.
//
// All integers are unsigned and big-endian; offsets count bytes from the start of the
// file. The file holds, in this order of regions:
//   1. the header with the code nodes (offset 0);
//   2. the string tables of lengths 1 (the alphabet, Macintosh Roman) to max_string_length
//      (alphabet indices, one byte per character);
//   3. the first-level index: index_length / 4 IndexRecords and one closing record whose
//      block offset ends the last block;
//   4. the block area (block_area_size bytes directly after the resident part): the
//      second-level blocks of BlockRecords, one after another, and a closing 4-byte record
//      whose leaf offset ends the last leaf;
//   5. leaves and entry streams, anywhere after that, reached by 24-bit offsets.
// Regions 1 to 3 lie inside the resident part (the first resident_size bytes); the
// resident part and the block area form the load image. Every 16-bit offset points into
// the load image; the string tables and the index lie inside the resident part.
//
// The reader checks every offset, count and length against these limits and the file's
// length: a file that breaks them is refused at opening (code 12) or gives "not found".
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace quilmar::dictionary::format {

// ---- Header fields (offset, size in bytes) ----
inline constexpr std::size_t TOTAL_SIZE_AT = 0;         // 3: nonzero, at most the file length
inline constexpr std::size_t RESIDENT_SIZE_AT = 8;      // 2: length of the resident part
inline constexpr std::size_t BLOCK_AREA_SIZE_AT = 10;   // 2: length of the block area
inline constexpr std::size_t MAX_STRING_LENGTH_AT = 19; // 1: longest length with a table
inline constexpr std::size_t INDEX_OFFSET_AT = 26;      // 2: offset of the first-level index
inline constexpr std::size_t INDEX_LENGTH_AT = 28;      // 2: its length in bytes, 4 per record
inline constexpr std::size_t STRING_TABLES_AT = 36;     // 15 x 2: table offsets, length 1 first
inline constexpr std::size_t STRING_COUNTS_AT = 68;     // 15 x 2: string counts, length 1 first
inline constexpr std::size_t INDEX_WIDTHS_AT = 98;      // 4 x 16: bits of a string index
inline constexpr std::size_t CODE_NODES_AT = 162;       // 8 bytes per node

// The opener reads this much before it trusts the sizes in it.
inline constexpr std::size_t HEADER_PROBE_SIZE = 14;
// The fixed part of the header, up to the first code node.
inline constexpr std::size_t HEADER_SIZE = CODE_NODES_AT;

// Field of the table of strings of length n (1 to 15).
constexpr std::size_t string_table_at(int n) { return STRING_TABLES_AT + 2 * (static_cast<std::size_t>(n) - 1); }
constexpr std::size_t string_count_at(int n) { return STRING_COUNTS_AT + 2 * (static_cast<std::size_t>(n) - 1); }
static_assert(string_table_at(1) == 36 && string_table_at(15) == 64 && string_count_at(15) == 96);
// Byte giving the index width for row r (0 to 3) and length n (1 to 15); column 0 unused.
constexpr std::size_t index_width_at(int row, int n) {
  return INDEX_WIDTHS_AT + 16 * static_cast<std::size_t>(row) + static_cast<std::size_t>(n);
}
constexpr std::size_t code_node_at(int node) { return CODE_NODES_AT + 8 * static_cast<std::size_t>(node); }

// ---- Code nodes: 8 bytes each ----
inline constexpr std::size_t CODE_NODE_SIZE = 8;
inline constexpr std::size_t NODE_BITS = 0;    // bits to read (0 to 16); 0 keeps the value
inline constexpr std::size_t NODE_VALUE = 1;   // value compared with
inline constexpr std::size_t NODE_MISS = 2;    // on a mismatch: MISS_INVALID, MISS_NEXT or a node
inline constexpr std::size_t NODE_ROW = 3;     // row produced by a compare node
inline constexpr std::size_t NODE_LENGTH = 4;  // length produced by a compare node; 0 goes on
inline constexpr std::size_t NODE_KIND = 5;    // KIND_ROW, KIND_LENGTH, KIND_CONDITIONAL, else compare
inline constexpr std::size_t NODE_BASE = 6;    // added to the value by length nodes

inline constexpr std::uint8_t MISS_INVALID = 0xFF;
inline constexpr std::uint8_t MISS_NEXT = 0xFE;
inline constexpr std::uint8_t KIND_ROW = 1;
inline constexpr std::uint8_t KIND_LENGTH = 2;
inline constexpr std::uint8_t KIND_CONDITIONAL = 3;
inline constexpr std::uint8_t KIND_COMPARE = 0;  // any kind other than 1 to 3 compares

// ---- Records ----
inline constexpr std::size_t INDEX_RECORD_SIZE = 4;  // char 1, char 2, 16-bit block offset
inline constexpr std::size_t BLOCK_RECORD_SIZE = 4;  // char 3, 24-bit leaf offset
// A leaf: the split length P, then for P = 0 the entry stream, for P = 1 to 4 a table of
// leaf records of P characters and a 24-bit stream offset; the table ends with a record
// carrying the end of the last stream and a record whose offset is 0.
constexpr std::size_t leaf_record_size(int split_length) { return static_cast<std::size_t>(split_length) + 3; }

// ---- Limits ----
inline constexpr std::size_t MAX_LOAD_IMAGE = 65535;     // resident part + block area
inline constexpr int MAX_ALPHABET = 256;
inline constexpr int MIN_STRING_LENGTH_TABLES = 2;       // max_string_length is 2 to 15
inline constexpr int MAX_STRING_LENGTH = 15;
inline constexpr int INDEX_ROWS = 4;
inline constexpr int MAX_INDEX_WIDTH = 16;
inline constexpr int MAX_NODE_BITS = 16;
inline constexpr int MAX_JUMP_NODE = 253;
// A symbol's walk over the code nodes takes at most this many node steps; a walk that
// needs more (a code that loops) makes the stream invalid.
inline constexpr int MAX_WALK_STEPS = 1024;
inline constexpr std::size_t IO_BUFFER_SIZE = 512;       // a block is read with 4 bytes more
inline constexpr std::size_t MAX_BLOCK_SIZE = IO_BUFFER_SIZE - BLOCK_RECORD_SIZE;  // 508
inline constexpr int MAX_SPLIT_LENGTH = 4;
inline constexpr std::size_t MAX_ENTRY_CHARS = 2047;     // entry text with prefix, before NUL
inline constexpr std::size_t ENTRY_BUFFER_SIZE = MAX_ENTRY_CHARS + 1;
inline constexpr std::size_t CHUNK_SIZE = 512;           // entry streams are read in chunks
inline constexpr std::size_t LEAF_BUFFER_SIZE = 512;     // leaf records read 512 / E at a time
inline constexpr std::uint32_t MAX_OFFSET24 = 0xFFFFFF;

// ---- Characters with a fixed role in entry texts (code page 437 after loading) ----
inline constexpr unsigned char END_OF_ENTRY = 0x00;
inline constexpr unsigned char SEPARATOR = 0x13;      // ends the key; separates fields
inline constexpr unsigned char NEGATIVE_MARK = 0x14;  // after a meaning number: negative

// ---- Big-endian fields ----
constexpr std::uint32_t read_u16(std::span<const std::uint8_t> bytes, std::size_t at) {
  return (std::uint32_t{bytes[at]} << 8) | bytes[at + 1];
}
constexpr std::uint32_t read_u24(std::span<const std::uint8_t> bytes, std::size_t at) {
  return (std::uint32_t{bytes[at]} << 16) | (std::uint32_t{bytes[at + 1]} << 8) | bytes[at + 2];
}

}  // namespace quilmar::dictionary::format
