// Where the bits of the entry streams go: the tally agrees with the streams written, splits
// entries into their parts, and never claims to beat the entropy bounds it reports.
#include <gtest/gtest.h>

#include <algorithm>

#include "builder/builder.h"
#include "builder/compile.h"
#include "builder/stream_costs.h"
#include "dictionary/file_contents.h"
#include "source_fixture.h"

namespace quilmar::builder {
namespace {

std::uint64_t total_bits(const StreamCosts& costs) {
  std::uint64_t bits = 0;
  for (const SymbolTally& p : costs.parts) bits += p.bits;
  return bits;
}

const SymbolTally& part(const StreamCosts& costs, EntryPart p) { return costs.parts[static_cast<std::size_t>(p)]; }

TEST(StreamCosts, TallyAgreesWithTheStreamsWritten) {
  StreamCosts costs;
  const BuildResult result = build_from_source(testing::sample_source(), &costs);
  ASSERT_TRUE(result.ok()) << result.error;
  const dictionary::FileContents file = dictionary::read_dictionary_file(result.bytes);
  ASSERT_TRUE(file.ok()) << file.outcome.message();

  std::uint64_t class_bits = 0;
  std::uint64_t class_symbols = 0;
  for (const ClassTally& c : costs.classes) {
    EXPECT_EQ(c.tally.bits, c.tally.symbols * static_cast<std::uint64_t>(c.width + c.code_length));
    class_bits += c.tally.bits;
    class_symbols += c.tally.symbols;
  }
  EXPECT_EQ(class_bits, total_bits(costs));
  std::uint64_t part_symbols = 0;
  for (const SymbolTally& p : costs.parts) part_symbols += p.symbols;
  EXPECT_EQ(class_symbols, part_symbols);
  // Each stream is filled to a whole byte, and no stream is empty.
  const std::uint64_t streams = file.layout.leaf_records + file.layout.leaves_by_split[0];
  EXPECT_GE(8u * file.layout.stream_bytes, total_bits(costs));
  EXPECT_LT(8u * file.layout.stream_bytes, total_bits(costs) + 8 * streams);

  // The sample's numbered keys are shorter than the index path, so they leave no symbols.
  EXPECT_EQ(part(costs, EntryPart::NUMBERED_KEY).symbols, 0u);
  for (EntryPart p : {EntryPart::WORD_KEY, EntryPart::WORD_BODY, EntryPart::NUMBERED_BODY, EntryPart::NOTE}) {
    EXPECT_GT(part(costs, p).symbols, 0u) << ENTRY_PART_NAMES[static_cast<std::size_t>(p)];
  }
  EXPECT_LE(costs.string_entropy_bits, static_cast<double>(total_bits(costs)));
  EXPECT_LE(costs.class_entropy_bits, costs.string_entropy_bits + 1e-6);
  EXPECT_LE(costs.class_entropy_after_row_bits, costs.class_entropy_bits + 1e-6);
}

TEST(StreamCosts, EachEntryCountsToItsOwnParts) {
  // Keys longer than the index path of three characters, so that every key leaves
  // symbols in its stream.
  struct Case {
    std::vector<std::string> texts;
    std::vector<EntryPart> filled;
  };
  const Case cases[] = {
      {{"Ahouseboat\x13" "12", "Ahousehold\x13" "7+1", "Bmaisonnette\x13" "3"}, {EntryPart::WORD_KEY, EntryPart::WORD_BODY}},
      {{"12345\x13" "boat+0\x13" "bateau+0", "12346\x13" "home+0"}, {EntryPart::NUMBERED_KEY, EntryPart::NUMBERED_BODY}},
      {{"P123\x13" "a note of English", "Q123\x13" "une note"}, {EntryPart::NOTE}},
  };
  for (const Case& c : cases) {
    std::vector<BuildEntry> entries;
    for (const std::string& t : c.texts) entries.push_back(BuildEntry{t, "test"});
    StreamCosts costs;
    const BuildResult result = compile_entries(entries, &costs);
    ASSERT_TRUE(result.ok()) << result.error;
    for (std::size_t k = 0; k < ENTRY_PARTS; ++k) {
      const bool filled = std::find(c.filled.begin(), c.filled.end(), static_cast<EntryPart>(k)) != c.filled.end();
      EXPECT_EQ(costs.parts[k].symbols > 0, filled) << c.texts[0] << ": " << ENTRY_PART_NAMES[k];
    }
  }
}

}  // namespace
}  // namespace quilmar::builder
