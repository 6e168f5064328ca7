// The line that names each kind of damage.
#include "dictionary/damage.h"

namespace quilmar::dictionary {

std::string_view damage_text(Damage damage) {
  switch (damage) {
    case Damage::none: return "no damage";
    case Damage::not_openable: return "cannot be opened as a file";
    case Damage::unreadable: return "cannot be read";
    case Damage::short_header: return "is shorter than a dictionary header";
    case Damage::bad_total_size: return "is no dictionary: its total size is 0 or larger than the file";
    case Damage::bad_load_image: return "is damaged: the resident part and block area do not fit 65,535 bytes";
    case Damage::short_load_image: return "is damaged: the load image runs past the end of the file";
    case Damage::bad_string_length: return "is damaged: the longest string length is outside 2 to 15";
    case Damage::big_alphabet: return "is damaged: the alphabet holds more than 256 characters";
    case Damage::empty_alphabet: return "is damaged: the alphabet is empty";
    case Damage::table_outside: return "is damaged: a string table lies outside the resident part";
    case Damage::bad_index_width: return "is damaged: a string index is wider than 16 bits";
    case Damage::index_outside: return "is damaged: the first-level index lies outside the resident part";
    case Damage::char_outside_alphabet: return "is damaged: a character lies outside the alphabet";
    case Damage::block_outside: return "is damaged: a second-level block lies outside the block area";
    case Damage::no_code_nodes: return "is damaged: it has no code nodes";
    case Damage::leaf_outside: return "is damaged: a leaf lies outside the file";
    case Damage::bad_split_length: return "is damaged: a leaf has a split length above 4";
    case Damage::stream_outside: return "is damaged: an entry stream lies outside the file";
    case Damage::stream_ended: return "is damaged: an entry stream ends inside a code";
    case Damage::invalid_code: return "is damaged: an entry stream holds an invalid code";
    case Damage::node_outside: return "is damaged: the code reaches a node outside the resident part";
    case Damage::wide_node: return "is damaged: a code node reads more than 16 bits";
    case Damage::bad_row: return "is damaged: a code gives a row above 3";
    case Damage::no_string_table: return "is damaged: a code gives a length without a string table";
    case Damage::index_past_table: return "is damaged: a string index lies past its table";
    case Damage::looping_code: return "is damaged: the code loops";
    case Damage::long_entry: return "is damaged: an entry is longer than 2,047 characters";
    case Damage::overlapping_streams: return "is damaged: its leaves or entry streams overlap";
    case Damage::bad_sections: return "is damaged: its section directory or checksum table does not hold together";
    case Damage::bad_checksum: return "is damaged: its bytes do not match their checksum";
  }
  return "is damaged";
}

}  // namespace quilmar::dictionary
