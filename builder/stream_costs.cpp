// Tallying the bits of the entry streams by entry part and by symbol class.
#include "builder/stream_costs.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <utility>

#include "builder/builder.h"
#include "builder/leaf_split.h"
#include "builder/string_parser.h"
#include "dictionary/format.h"
#include "text/number_text.h"

namespace quilmar::builder {
namespace {

using text::group_thousands;

// Prices the streams of a finished plan by parsing every entry again with the model's own strings,
// then words the result as text. The tally first lists one class per length and row, then walks
// the plan's leaves entry by entry and charges each symbol to one entry part and to one class.
// Along the way it counts strings, classes and pairs of row and class, and the entropies are taken
// from those counts at the end. Only symbol bits are summed, so the filling of a stream's last
// byte is in none of the figures.
bool is_word_entry(char first) { return first >= 'A' && first < 'A' + LANGUAGE_COUNT; }
bool is_numbered_entry(char first) { return first >= '0' && first <= '9'; }

// -sum f log2(f / total) over the counts.
template <class Counts>
double entropy_bits(const Counts& counts) {
  // With counts 3 and 1 the total is 4, and the result is 3 * 0.415 + 1 * 2 = 3.245 bits. An empty
  // map gives 0, as neither loop runs. A count of zero would put log2(0) into the sum, so callers
  // pass only keys that were counted at least once.
  double total = 0;
  for (const auto& [key, count] : counts) total += static_cast<double>(count);
  double bits = 0;
  for (const auto& [key, count] : counts) bits -= static_cast<double>(count) * std::log2(static_cast<double>(count) / total);
  return bits;
}

// As entropy_bits, of the second member of each key within its first.
double conditional_entropy_bits(const std::map<std::pair<int, int>, std::uint64_t>& counts) {
  // Each count is measured against the total of its own first member, not the grand total. If two
  // classes follow row 0 once each and one class follows row 1 twice, the result is 2 bits, all
  // from row 0.
  std::map<int, double> context;
  for (const auto& [key, count] : counts) context[key.first] += static_cast<double>(count);
  double bits = 0;
  for (const auto& [key, count] : counts) {
    bits -= static_cast<double>(count) * std::log2(static_cast<double>(count) / context[key.first]);
  }
  return bits;
}

// Rounds to the nearest byte, so 12 bits show as 2.
std::string bytes_of_bits(double bits) { return group_thousands(static_cast<std::size_t>(std::llround(bits / 8.0))); }

}  // namespace

// The plan's leaves hold positions in sorted, so both must come from the same ordering of the
// entries.
StreamCosts tally_stream_costs(const SymbolModel& model, const std::vector<BuildEntry>& sorted, const IndexPlan& plan) {
  StreamCosts costs;
  // Holds indices, not pointers, because costs.classes may move its elements while it grows.
  std::map<std::pair<int, int>, std::size_t> class_at;  // (length, row) -> index in costs.classes
  for (int n = 1; n < LENGTHS; ++n) {
    const LengthTable& table = model.tables[static_cast<std::size_t>(n)];
    for (int r = 0; r < table.rows; ++r) {
      class_at[{n, r}] = costs.classes.size();
      // A class that no symbol uses keeps its place here with a tally of zero.
      costs.classes.push_back(ClassTally{r, n, table.width[static_cast<std::size_t>(r)],
                                         model.code.codes[static_cast<std::size_t>(r)][static_cast<std::size_t>(n)].length,
                                         {}});
    }
  }
  const StringMatcher matcher = matcher_for(model);
  std::map<int, std::uint64_t> string_uses;
  std::map<int, std::uint64_t> class_uses;
  std::map<std::pair<int, int>, std::uint64_t> class_after_row;  // (row before, class)
  std::vector<int> ids;
  for (const LeafPlan& leaf : plan.leaves) {
    // Set once for each leaf, not for each entry: the entries of a leaf share one stream, so the
    // row carries over from the last symbol of one entry to the first of the next.
    int row_before = 0;  // the row a stream starts with
    for (std::size_t i = leaf.first; i < leaf.first + leaf.count; ++i) {
      const std::string& entry = sorted[i].text;
      // An entry that cannot be parsed adds nothing to any count and leaves row_before as it was.
      if (!parse_text(matcher, stream_text(entry, leaf.split), ids)) continue;
      // Without a separator this is npos, which is above every position, so the whole entry counts
      // as key.
      const std::size_t separator = entry.find(static_cast<char>(dictionary::format::SEPARATOR));
      // Counts in positions of the full entry, not of the stream text, so that it can be compared
      // with separator.
      std::size_t at = 3 + static_cast<std::size_t>(leaf.split);
      for (int id : ids) {
        const int length = id_length(id);
        const std::size_t rank = id_rank(id);
        const int row = model.tables[static_cast<std::size_t>(length)].row_of(rank);
        const auto bits = static_cast<std::uint64_t>(model.cost(length, rank));
        // The first character of a symbol decides. With the separator at 9, a string of 4
        // characters at 7 counts to the key, and the next one, at 11, to the body.
        const bool in_key = at < separator;
        EntryPart part = EntryPart::NOTE;
        if (is_word_entry(entry[0])) part = in_key ? EntryPart::WORD_KEY : EntryPart::WORD_BODY;
        if (is_numbered_entry(entry[0])) part = in_key ? EntryPart::NUMBERED_KEY : EntryPart::NUMBERED_BODY;
        SymbolTally& p = costs.parts[static_cast<std::size_t>(part)];
        ++p.symbols;
        p.bits += bits;
        SymbolTally& c = costs.classes[class_at.at({length, row})].tally;
        ++c.symbols;
        c.bits += bits;
        // Packs length and row into one number, which stays unique as long as row is below
        // INDEX_ROWS.
        const int class_key = length * dictionary::format::INDEX_ROWS + row;
        ++string_uses[id];
        ++class_uses[class_key];
        // Must come before row_before is moved on, or each class would be paired with its own row.
        ++class_after_row[{row_before, class_key}];
        row_before = row;
        at += static_cast<std::size_t>(length);
      }
    }
  }
  // A string's id fixes its class, so the class entropy is a share of the string entropy and never
  // more than it.
  costs.string_entropy_bits = entropy_bits(string_uses);
  costs.class_entropy_bits = entropy_bits(class_uses);
  costs.class_entropy_after_row_bits = conditional_entropy_bits(class_after_row);
  return costs;
}

std::string describe_stream_costs(const StreamCosts& costs) {
  std::string out;
  std::uint64_t bits = 0;
  std::uint64_t symbols = 0;
  for (std::size_t k = 0; k < ENTRY_PARTS; ++k) {
    const SymbolTally& p = costs.parts[k];
    bits += p.bits;
    symbols += p.symbols;
    char line[160];
    // The strings behind c_str() last until the call ends. A part without symbols shows 0.00
    // instead of dividing by zero.
    std::snprintf(line, sizeof line, "%-16s %12s bytes %10s symbols %6.2f bits a symbol\n", ENTRY_PART_NAMES[k],
                  bytes_of_bits(static_cast<double>(p.bits)).c_str(), group_thousands(p.symbols).c_str(),
                  p.symbols ? static_cast<double>(p.bits) / static_cast<double>(p.symbols) : 0.0);
    out += line;
  }
  // The total is rounded once from the summed bits, so it can differ from the sum of the lines
  // above: two parts of 12 bits show 2 bytes each but 3 in all.
  out += "streams          " + bytes_of_bits(static_cast<double>(bits)) + " bytes of symbols, " + group_thousands(symbols) +
         " symbols\n";
  out += "an ideal coder of the same parse: " + bytes_of_bits(costs.string_entropy_bits) +
         " bytes (zero-order entropy of the strings taken); of that, the classes " +
         bytes_of_bits(costs.class_entropy_bits) + " bytes, or " + bytes_of_bits(costs.class_entropy_after_row_bits) +
         " bytes given the row of the symbol before\n";
  out += "classes (row, length: index bits + code bits, symbols, bytes):\n";
  for (const ClassTally& c : costs.classes) {
    char line[160];
    std::snprintf(line, sizeof line, "  %d,%2d: %2d + %2d bits %10s symbols %10s bytes\n", c.row, c.length, c.width,
                  c.code_length, group_thousands(c.tally.symbols).c_str(),
                  bytes_of_bits(static_cast<double>(c.tally.bits)).c_str());
    out += line;
  }
  return out;
}

}  // namespace quilmar::builder
