// Writing blocks, leaves, leaf-record tables and streams.
#include "builder/index_writer.h"

#include "builder/byte_out.h"
#include "builder/leaf_split.h"
#include "dictionary/format.h"

namespace quilmar::builder {
namespace {

namespace format = dictionary::format;

// Builds the block area and the leaves in one pass over the plan, in two buffers. The size of the
// block area follows from the number of leaves, so leaf offsets are final file offsets from the
// start. For each leaf a block record is added, then the leaf itself: its split length, its record
// table if it is split, and its streams. The order of the plan is the order in the file, which the
// reader depends on because every item ends where the next begins.
std::uint8_t index_of(const std::array<int, 256>& alphabet_index, char c) {
  return static_cast<std::uint8_t>(alphabet_index[static_cast<unsigned char>(c)]);
}

// Appends the stream of entries [first, end) with split length split.
bool append_stream(const std::vector<BuildEntry>& sorted, std::size_t first, std::size_t end, int split,
                   const StreamEncoder& encoder, std::vector<std::uint8_t>& out) {
  std::vector<std::string> texts;
  for (std::size_t i = first; i < end; ++i) texts.push_back(stream_text(sorted[i].text, split));
  // Each stream is coded into its own buffer, so it starts on a byte boundary and a failure adds
  // nothing to the output.
  std::vector<std::uint8_t> stream;
  if (!encoder.encode(texts, stream)) return false;
  out.insert(out.end(), stream.begin(), stream.end());
  return true;
}

// Appends a leaf; leaf_at is its file offset.
bool append_leaf(const std::vector<BuildEntry>& sorted, const LeafPlan& leaf, const StreamEncoder& encoder,
                 const std::array<int, 256>& alphabet_index, std::uint32_t leaf_at, std::vector<std::uint8_t>& out) {
  // The buffer already holds the earlier leaves, so file offsets are computed as leaf_at plus the
  // distance from this start.
  const std::size_t start = out.size();
  put_u8(out, static_cast<std::uint32_t>(leaf.split));
  const std::size_t end_of_leaf = leaf.first + leaf.count;
  if (leaf.split == 0) return append_stream(sorted, leaf.first, end_of_leaf, 0, encoder, out);

  const std::vector<std::size_t> runs = record_runs(sorted, leaf, leaf.split);
  const std::size_t record_size = format::leaf_record_size(leaf.split);
  const std::size_t table_at = out.size();
  // The table is reserved before the streams because they follow it, and each offset is filled in
  // once its stream's start is known. With leaf_at 5000, split length 1 and two runs, the table
  // takes 4 records of 4 bytes and the first stream starts at 5017.
  out.resize(out.size() + (runs.size() + 2) * record_size, 0);  // the end record and the zero record close it
  for (std::size_t r = 0; r < runs.size(); ++r) {
    const std::size_t record = table_at + r * record_size;
    for (int c = 0; c < leaf.split; ++c) {
      // The first three characters are held by the two levels above, so the record's characters
      // start at position 3.
      out[record + static_cast<std::size_t>(c)] = index_of(alphabet_index, sorted[runs[r]].text[3 + static_cast<std::size_t>(c)]);
    }
    set_u24(out, record + static_cast<std::size_t>(leaf.split), leaf_at + static_cast<std::uint32_t>(out.size() - start));
    const std::size_t end = r + 1 < runs.size() ? runs[r + 1] : end_of_leaf;
    if (!append_stream(sorted, runs[r], end, leaf.split, encoder, out)) return false;
  }
  // The end record carries just the offset where the last stream stops. The record after it stays
  // all zero, which is how the reader recognises the table's end.
  set_u24(out, table_at + runs.size() * record_size + static_cast<std::size_t>(leaf.split),
          leaf_at + static_cast<std::uint32_t>(out.size() - start));
  return true;
}

}  // namespace

bool write_lower_index(const std::vector<BuildEntry>& sorted, const IndexPlan& plan, const StreamEncoder& encoder,
                       const std::array<int, 256>& alphabet_index, std::uint32_t block_area_at, LowerIndex& out,
                       std::string& error) {
  // Counts the closing block record as well; without it every leaf offset would be 4 bytes too
  // low.
  const std::uint32_t leaves_at =
      block_area_at + static_cast<std::uint32_t>((plan.leaves.size() + 1) * format::BLOCK_RECORD_SIZE);
  out = LowerIndex{};
  for (const IndexRecordPlan& record : plan.records) {
    out.block_offsets.push_back(block_area_at + static_cast<std::uint32_t>(out.block_area.size()));
    for (std::size_t k = record.first_leaf; k < record.first_leaf + record.leaf_count; ++k) {
      const LeafPlan& leaf = plan.leaves[k];
      const std::uint64_t leaf_at = leaves_at + out.leaves.size();
      // Leaves only the inner loop. The buffer never shrinks, so later records stop here too, and
      // the check after the loops reports the error.
      if (leaf_at > format::MAX_OFFSET24) break;
      put_u8(out.block_area, index_of(alphabet_index, sorted[leaf.first].text[2]));
      put_u24(out.block_area, static_cast<std::uint32_t>(leaf_at));
      if (!append_leaf(sorted, leaf, encoder, alphabet_index, static_cast<std::uint32_t>(leaf_at), out.leaves)) {
        error = sorted[leaf.first].origin + ": an entry cannot be coded";
        return false;
      }
    }
  }
  const std::uint64_t end = leaves_at + out.leaves.size();
  if (end > format::MAX_OFFSET24) {
    error = "the dictionary does not fit: its entries need more than the 16,777,215 bytes that 24-bit offsets reach";
    return false;
  }
  // Closes the last leaf, whose end the reader takes from the record after it.
  put_u8(out.block_area, 0);
  put_u24(out.block_area, static_cast<std::uint32_t>(end));
  return true;
}

}  // namespace quilmar::builder
