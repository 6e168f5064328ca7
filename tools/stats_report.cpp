// Formatting the statistics of a compiled dictionary.
#include "tools/stats_report.h"

#include <cstdio>

#include "text/languages.h"
#include "text/number_text.h"

namespace quilmar::tools {
namespace {

using text::group_thousands;

// Writes the statistics as lines of a label padded to 20 columns and a value. NamespaceCounts::add
// has to be called once for each entry beforehand; stats_report then combines those counts with
// the sizes in the file layout and changes neither. Only the label passes through the fixed
// buffer, where more than 39 characters would be cut; the value is appended afterwards and may
// have any length.
std::string line(const char* label, const std::string& value) {
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%-20s", label);
  return buffer + value + "\n";
}

std::string bytes(std::size_t n) { return group_thousands(n) + " bytes"; }

}  // namespace

// The first byte alone picks the group, and exactly one group grows per call, so the groups add up
// to entries. "Bchat" raises words[1] by one and text_bytes by 6; an empty entry counts as other,
// with 1 byte.
void NamespaceCounts::add(std::string_view e) {
  ++entries;
  text_bytes += e.size() + 1;
  const char c = e.empty() ? '\0' : e[0];
  if (c >= 'A' && c <= 'E') {
    ++words[static_cast<std::size_t>(c - 'A')];
  } else if (c >= '0' && c <= '9') {
    ++numbered;
  } else if (c >= 'P' && c <= 'T') {
    ++notes[static_cast<std::size_t>(c - 'P')];
  } else {
    ++other;
  }
}

std::string stats_report(const dictionary::FileLayout& l, const NamespaceCounts& c) {
  std::string out;
  out += line("file", bytes(l.file_size));
  out += line("header", bytes(l.header_bytes));
  out += line("code nodes", group_thousands(l.node_count) + " (" + bytes(8 * l.node_count) + ")");
  std::string tables = bytes(l.string_table_bytes) + ";";
  for (std::size_t n = 1; n < l.string_count.size(); ++n) {
    if (l.string_count[n] > 0) tables += " " + std::to_string(n) + ":" + group_thousands(l.string_count[n]);
  }
  out += line("string tables", tables + " strings by length");
  out += line("first-level index", group_thousands(l.index_records) + " records (" + bytes(4 * (l.index_records + 1)) + ")");
  out += line("block area", bytes(l.block_area_size) + " (" + group_thousands(l.block_records) + " block records)");
  out += line("resident part", bytes(l.resident_size));
  out += line("load image", bytes(l.load_image()) + " of 65,535");
  std::string leaves;
  std::size_t leaf_count = 0;
  for (std::size_t p = 0; p < l.leaves_by_split.size(); ++p) {
    leaf_count += l.leaves_by_split[p];
    if (l.leaves_by_split[p] > 0) leaves += " split " + std::to_string(p) + ": " + group_thousands(l.leaves_by_split[p]) + ";";
  }
  out += line("leaves", group_thousands(leaf_count) + " (" + bytes(l.leaf_table_bytes) + ");" + leaves + " " +
                            group_thousands(l.leaf_records) + " leaf records");
  out += line("entry streams", bytes(l.stream_bytes));

  std::string words;
  std::string notes;
  std::size_t word_total = 0;
  std::size_t note_total = 0;
  for (std::size_t i = 0; i < text::LANGUAGE_NAMES.size(); ++i) {
    word_total += c.words[i];
    note_total += c.notes[i];
    words += std::string(i ? ", " : " (") + std::string(text::LANGUAGE_NAMES[i]) + " " + group_thousands(c.words[i]);
    notes += std::string(i ? ", " : " (") + std::string(text::LANGUAGE_NAMES[i]) + " " + group_thousands(c.notes[i]);
  }
  out += line("entries", group_thousands(c.entries));
  out += line("  word entries", group_thousands(word_total) + words + ")");
  out += line("  numbered entries", group_thousands(c.numbered));
  out += line("  note entries", group_thousands(note_total) + notes + ")");
  if (c.other > 0) out += line("  other entries", group_thousands(c.other));
  out += line("entry text", bytes(c.text_bytes) + " (each entry with its NUL)");
  if (l.file_size > 0 && c.text_bytes > 0) {
    char ratio[96];
    std::snprintf(ratio, sizeof ratio, "%.2f : 1 (%.2f bits per character of entry text)",
                  static_cast<double>(c.text_bytes) / l.file_size, 8.0 * l.file_size / static_cast<double>(c.text_bytes));
    out += line("compression", ratio);
  }
  return out;
}

}  // namespace quilmar::tools
