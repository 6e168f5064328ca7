// Where the bits of the entry streams go: for the model and the index plan a compilation
// chose, the bits and symbols of each part of the entries and of each symbol class, and
// the zero-order entropies of the strings and classes the parse takes (what an ideal
// coder of that same parse would need). A symbol whose string runs from a key into its
// body counts to the key.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "builder/build_entry.h"
#include "builder/ordering.h"
#include "builder/symbol_model.h"

namespace quilmar::builder {

enum class EntryPart { WORD_KEY, WORD_BODY, NUMBERED_KEY, NUMBERED_BODY, NOTE };
inline constexpr std::size_t ENTRY_PARTS = 5;
inline constexpr std::array<const char*, ENTRY_PARTS> ENTRY_PART_NAMES = {"word keys", "word bodies", "numbered keys",
                                                                          "numbered bodies", "note entries"};

struct SymbolTally {
  std::uint64_t symbols = 0;
  std::uint64_t bits = 0;
};

struct ClassTally {
  int row = 0;
  int length = 0;
  int width = 0;        // index bits
  int code_length = 0;  // class code bits
  SymbolTally tally;
};

struct StreamCosts {
  std::array<SymbolTally, ENTRY_PARTS> parts{};
  std::vector<ClassTally> classes;  // every class of the code, by length then row
  double string_entropy_bits = 0;   // of the strings taken, each by its frequency in the parse
  double class_entropy_bits = 0;    // of their classes
  // Of each class given the row of the symbol before it in its stream (the row the format
  // lets a symbol keep).
  double class_entropy_after_row_bits = 0;
};

// The streams of sorted entries as the plan lays them out, coded with the model.
StreamCosts tally_stream_costs(const SymbolModel& model, const std::vector<BuildEntry>& sorted, const IndexPlan& plan);

// The figures as a few lines of text, sizes in bytes.
std::string describe_stream_costs(const StreamCosts& costs);

}  // namespace quilmar::builder
