// The kinds of damage a reader of QUILMAR.DCT can find, listed in one place, each with the
// line that names it. Inside the engine every failure keeps its kind; the engine's
// interface turns them into its small codes (12 at opening, 5 in a search), and the
// whole-file reader behind `dump` and `stats` reports them as they are.
#pragma once

#include <string_view>

namespace quilmar::dictionary {

enum class Damage {
  none = 0,
  // The file and its header.
  not_openable,         // the file cannot be opened or is not a regular file
  unreadable,           // a read of the file failed
  short_header,         // shorter than the header
  bad_total_size,       // total_size is 0 or above the file's length
  bad_load_image,       // resident part below the header, or load image above 65,535 bytes
  short_load_image,     // the load image lies past the end of the file
  bad_string_length,    // max_string_length outside 2 to 15
  big_alphabet,         // more than 256 characters in the alphabet
  empty_alphabet,       // no alphabet
  table_outside,        // a string table lies outside the resident part
  bad_index_width,      // an index width above 16 bits
  index_outside,        // the first-level index lies outside the resident part
  char_outside_alphabet,// a table, index, block or leaf character that is no alphabet index
  block_outside,        // a second-level block runs backwards, is too long or lies outside
  no_code_nodes,        // no code node lies inside the resident part
  // Leaves and streams.
  leaf_outside,         // a leaf is empty or lies outside the file
  bad_split_length,     // a leaf's split length is above 4
  stream_outside,       // a leaf record's stream runs backwards or lies outside the file
  // Symbols of a stream.
  stream_ended,         // the stream ends inside a code
  invalid_code,         // a miss of 0xFF
  node_outside,         // the walk reaches a node outside the resident part
  wide_node,            // a node reads more than 16 bits
  bad_row,              // a row above 3
  no_string_table,      // a length without a string table
  index_past_table,     // a string index past the end of its table
  looping_code,         // a walk that loops, or a symbol that takes no bits
  long_entry,           // an entry longer than 2,047 characters
  overlapping_streams,  // more reading than a sound file needs (leaves or streams overlap)
  // The sections after total_size.
  bad_sections,         // the section directory or the checksum table breaks its layout
  bad_checksum,         // bytes do not match their checksum
};

// What the damage is, as a line of text (no final period).
std::string_view damage_text(Damage damage);

}  // namespace quilmar::dictionary
