// Assembling the file and its header.
#include "builder/file_writer.h"

#include <algorithm>
#include <array>

#include "builder/alphabet.h"
#include "builder/byte_out.h"
#include "builder/index_writer.h"
#include "dictionary/format.h"
#include "text/number_text.h"

namespace quilmar::builder {
namespace {

using text::group_thousands;

namespace format = dictionary::format;

using AlphabetIndex = std::array<int, 256>;

// Each character's place in the alphabet (the table of strings of length 1); -1 for
// characters it lacks.
AlphabetIndex alphabet_indices(const SymbolModel& model) {
  AlphabetIndex index{};
  index.fill(-1);
  const auto& alphabet = model.tables[1].strings;
  for (std::size_t i = 0; i < alphabet.size(); ++i) index[static_cast<unsigned char>(alphabet[i][0])] = static_cast<int>(i);
  return index;
}

// The string tables behind the code nodes, the alphabet in its stored form and the others
// as alphabet indices, with their places, counts, longest length and index widths in
// the header.
void put_string_tables(std::vector<std::uint8_t>& out, const SymbolModel& model, const AlphabetIndex& alphabet_index) {
  int max_length = 2;
  for (int n = 1; n < LENGTHS; ++n) {
    const auto& strings = model.tables[static_cast<std::size_t>(n)].strings;
    if (!strings.empty()) max_length = std::max(max_length, n);
    set_u16(out, format::string_table_at(n), static_cast<std::uint32_t>(out.size()));
    set_u16(out, format::string_count_at(n), static_cast<std::uint32_t>(strings.size()));
    for (const std::string& s : strings) {
      for (char c : s) {
        const auto b = static_cast<unsigned char>(c);
        put_u8(out, n == 1 ? *stored_form(b) : static_cast<std::uint32_t>(alphabet_index[b]));
      }
    }
  }
  out[format::MAX_STRING_LENGTH_AT] = static_cast<std::uint8_t>(max_length);
  for (int r = 0; r < ROWS; ++r) {
    for (int n = 1; n < LENGTHS; ++n) {
      const LengthTable& table = model.tables[static_cast<std::size_t>(n)];
      if (r < table.rows) out[format::index_width_at(r, n)] = static_cast<std::uint8_t>(table.width[static_cast<std::size_t>(r)]);
    }
  }
}

// The first-level index: each record's first two characters (as alphabet indices) and
// the offset of its block records, then the closing record, which points at the closing
// block record.
void put_first_level_index(std::vector<std::uint8_t>& out, const std::vector<BuildEntry>& sorted, const IndexPlan& plan,
                           const LowerIndex& lower, const AlphabetIndex& alphabet_index, std::size_t image) {
  for (std::size_t k = 0; k < plan.records.size(); ++k) {
    const std::string& first = sorted[plan.leaves[plan.records[k].first_leaf].first].text;
    put_u8(out, static_cast<std::uint32_t>(alphabet_index[static_cast<unsigned char>(first[0])]));
    put_u8(out, static_cast<std::uint32_t>(alphabet_index[static_cast<unsigned char>(first[1])]));
    put_u16(out, lower.block_offsets[k]);
  }
  put_u8(out, 0);
  put_u8(out, 0);
  put_u16(out, static_cast<std::uint32_t>(image - format::BLOCK_RECORD_SIZE));
}

}  // namespace

// Builds the output front to back and fills in header fields once the positions they name are
// known. The resident part is written first, but its first-level records need block offsets, so
// the block area and leaves are built in separate buffers before those records and appended after
// them. The plan must come from the same sorted list and already carry its split lengths. The sum
// here mirrors the sizes write_file uses, with one closing record added for each of the two index
// levels.
std::size_t fixed_image_bytes(const IndexPlan& plan, std::size_t nodes) {
  return format::HEADER_SIZE + format::CODE_NODE_SIZE * nodes +
         format::INDEX_RECORD_SIZE * (plan.records.size() + 1) + format::BLOCK_RECORD_SIZE * (plan.leaves.size() + 1);
}

bool write_file(const SymbolModel& model, const std::vector<BuildEntry>& sorted, const IndexPlan& plan,
                std::vector<std::uint8_t>& out, std::string& error) {
  out.assign(format::HEADER_SIZE, 0);
  for (const CodeNode& node : model.code.nodes) out.insert(out.end(), node.begin(), node.end());
  const AlphabetIndex alphabet_index = alphabet_indices(model);
  put_string_tables(out, model, alphabet_index);

  // The first-level index and its closing record end the resident part.
  const std::size_t index_at = out.size();
  const std::size_t resident = index_at + format::INDEX_RECORD_SIZE * (plan.records.size() + 1);
  const std::size_t image = resident + format::BLOCK_RECORD_SIZE * (plan.leaves.size() + 1);
  if (image > format::MAX_LOAD_IMAGE) {
    error = "the dictionary does not fit: its load image would take " + group_thousands(image) + " bytes (" +
            group_thousands(plan.records.size()) + " first-level and " + group_thousands(plan.leaves.size()) +
            " block records, string tables of " + group_thousands(model.table_bytes()) + " bytes), at most " +
            group_thousands(format::MAX_LOAD_IMAGE) + " fit";
    return false;
  }
  LowerIndex lower;
  const StreamEncoder encoder(model);
  if (!write_lower_index(sorted, plan, encoder, alphabet_index, static_cast<std::uint32_t>(resident), lower, error)) {
    return false;
  }
  put_first_level_index(out, sorted, plan, lower, alphabet_index, image);

  set_u16(out, format::RESIDENT_SIZE_AT, static_cast<std::uint32_t>(resident));
  set_u16(out, format::BLOCK_AREA_SIZE_AT, static_cast<std::uint32_t>(image - resident));
  set_u16(out, format::INDEX_OFFSET_AT, static_cast<std::uint32_t>(index_at));
  set_u16(out, format::INDEX_LENGTH_AT, static_cast<std::uint32_t>(format::INDEX_RECORD_SIZE * plan.records.size()));
  out.insert(out.end(), lower.block_area.begin(), lower.block_area.end());
  out.insert(out.end(), lower.leaves.begin(), lower.leaves.end());
  set_u24(out, format::TOTAL_SIZE_AT, static_cast<std::uint32_t>(out.size()));
  return true;
}

}  // namespace quilmar::builder
