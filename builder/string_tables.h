// The choice of the string tables: which strings of 2 to 15 characters are worth a place
// in the tables, given the stream texts they are to code.
//
// The choice is iterative. Each round parses every text as cheaply as the current model
// allows (which measures the model), drops strings that no longer pay for their table
// bytes, adds the repeated substrings that would save the most (for each occurrence, the
// cost of the best parse through it with the candidate against the best parse now, from
// forward and backward cheapest costs), parses again with the candidates at their
// estimated costs and refits the model (ranks, rows, widths, code) to what was used.
// A round adds at most half as many strings as the tables hold; each round that brings
// (next to) nothing better halves that share again, so the search takes finer steps as
// it settles. It stops when a round changes nothing or a few in a row bring nothing
// better; a search from no start stops at the first.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "builder/symbol_model.h"

namespace quilmar::builder {

struct TableInput {
  std::vector<std::string> texts;       // what the streams hold: entry remainders, each ending with NUL
  std::vector<unsigned char> alphabet;  // every character the file needs, streams and index
  std::size_t budget = 0;               // most bytes the string tables may take
};

// The model for the texts; nullopt with error when even the alphabet does not fit the
// budget. start, when given, seeds the tables (a model fitted to similar texts).
std::optional<SymbolModel> choose_tables(const TableInput& input, const SymbolModel* start, std::string& error);

}  // namespace quilmar::builder
