// The compiler's pipeline: check the entries, sort them and plan the index, choose the
// string tables for the streams, choose the split of each leaf (and the tables again for
// the streams that result), write the file and read it back to make sure it holds exactly
// the entries it was given.
#include <algorithm>

#include "builder/alphabet.h"
#include "builder/builder.h"
#include "builder/compile.h"
#include "builder/file_writer.h"
#include "builder/leaf_split.h"
#include "builder/ordering.h"
#include "builder/stream_bound.h"
#include "builder/stream_costs.h"
#include "builder/stream_encoder.h"
#include "builder/string_tables.h"
#include "builder/suggestion_section.h"
#include "dictionary/file_contents.h"
#include "dictionary/format.h"
#include "dictionary/section_directory.h"
#include "dictionary/suggestion_format.h"

namespace quilmar::builder {
namespace {

namespace format = dictionary::format;

// Code nodes beyond those of the first model that the tables leave room for.
constexpr std::size_t SPARE_CODE_NODES = 8;

bool check_entry(const BuildEntry& entry, std::string& error) {
  const std::string& t = entry.text;
  const auto fail = [&](const std::string& message) {
    error = entry.origin + ": " + message;
    return false;
  };
  if (t.find('\0') != std::string::npos) return fail("the entry holds a NUL character");
  const std::size_t separator = t.find(static_cast<char>(format::SEPARATOR));
  if (separator == std::string::npos) return fail("the entry has no 0x13 between its key and its body");
  if (separator == 0) return fail("the entry has an empty key");
  if (t.size() < 3) return fail("the entry is shorter than the three characters the index needs");
  if (t.size() > format::MAX_ENTRY_CHARS) {
    return fail("the entry is " + std::to_string(t.size()) + " characters long; at most " +
                std::to_string(format::MAX_ENTRY_CHARS) + " fit");
  }
  return true;
}

std::vector<std::string> stream_texts(const std::vector<BuildEntry>& sorted, const IndexPlan& plan) {
  std::vector<std::string> texts;
  texts.reserve(sorted.size());
  for (const LeafPlan& leaf : plan.leaves) {
    for (std::size_t i = leaf.first; i < leaf.first + leaf.count; ++i) texts.push_back(stream_text(sorted[i].text, leaf.split));
  }
  return texts;
}

// Checks the entries, sorts them and plans the index; sets the string tables' budget,
// the load image less the index and the alphabet. False, with the reason in error, when
// an entry is refused or the dictionary cannot fit.
bool sort_and_plan(std::vector<BuildEntry>& entries, TableInput& input, IndexPlan& plan, std::string& error) {
  if (entries.empty()) {
    error = "no entries to compile";
    return false;
  }
  for (const BuildEntry& entry : entries) {
    if (!check_entry(entry, error)) return false;
  }
  if (!collect_alphabet(entries, input.alphabet, error)) return false;
  sort_entries(entries);
  plan = plan_index(entries);

  const std::size_t fixed = fixed_image_bytes(plan);
  if (fixed + input.alphabet.size() > format::MAX_LOAD_IMAGE) {
    error = "the dictionary does not fit: its index alone (" + std::to_string(plan.records.size()) +
            " first-level and " + std::to_string(plan.leaves.size()) + " block records) leaves no room for "
            "the string tables in the 65,535-byte load image";
    return false;
  }
  input.budget = format::MAX_LOAD_IMAGE - fixed;
  return streams_can_fit(entries, format::HEADER_SIZE + input.alphabet.size(), input.budget - input.alphabet.size(),
                         error);
}

// The string tables and code for the streams, and the split of each leaf; nullopt with
// error set when no tables fit.
std::optional<SymbolModel> choose_model(const std::vector<BuildEntry>& entries, IndexPlan& plan, TableInput& input,
                                        std::string& error) {
  input.texts = stream_texts(entries, plan);
  auto model = choose_tables(input, nullptr, error);
  if (!model) return model;

  choose_splits(entries, plan, StreamEncoder(*model));
  const bool split = std::any_of(plan.leaves.begin(), plan.leaves.end(), [](const LeafPlan& l) { return l.split > 0; });
  // The first tables were chosen with room kept for the code nodes of the most classes.
  // A code fitted to similar tables takes about as many nodes as the first, so the room
  // beyond those (less a margin) goes to the tables; should the code outgrow it all the
  // same, the tables are chosen again within the first budget.
  const bool tables_full = model->table_bytes() + format::MAX_STRING_LENGTH > input.budget;
  if (!split && !tables_full) return model;
  input.texts = stream_texts(entries, plan);
  const SymbolModel first = std::move(*model);
  const std::size_t reserved_budget = input.budget;
  const std::size_t nodes = std::min(first.code.nodes.size() + SPARE_CODE_NODES, max_node_count(MOST_CLASSES));
  input.budget = format::MAX_LOAD_IMAGE - fixed_image_bytes(plan, nodes);
  model = choose_tables(input, &first, error);
  if (!model) return model;
  if (fixed_image_bytes(plan, model->code.nodes.size()) + model->table_bytes() > format::MAX_LOAD_IMAGE) {
    input.budget = reserved_budget;
    model = choose_tables(input, &first, error);
  }
  return model;
}

// Reads the file back: it must give exactly the entries, in their order. False with
// error set when it does not.
bool reads_back(const std::vector<std::uint8_t>& bytes, const std::vector<BuildEntry>& entries,
                dictionary::FileContents& check, std::string& error) {
  check = dictionary::read_dictionary_file(bytes);
  std::size_t same = 0;
  while (same < check.entries.size() && same < entries.size() && check.entries[same] == entries[same].text) ++same;
  if (check.ok() && same == entries.size() && check.entries.size() == entries.size()) return true;
  error = "internal error: the compiled file does not read back";
  error += same < entries.size() ? " at " + entries[same].origin : "";
  if (!check.ok()) error += " (the file " + check.outcome.message() + ")";
  return false;
}

// Behind the design's file: the checksums of everything before them, in the section
// directory, so that readers can tell damage from content. The suggestions' trie is
// made from the entries as read back, so that it holds what the engine's listing would
// find in the file.
bool append_sections(std::vector<std::uint8_t>& bytes, const std::vector<std::string>& read_back, std::string& error) {
  const std::uint32_t head_length = dictionary::format::read_u16(bytes, dictionary::format::RESIDENT_SIZE_AT) +
                                    dictionary::format::read_u16(bytes, dictionary::format::BLOCK_AREA_SIZE_AT);
  std::vector<dictionary::sections::NamedBytes> named;
  named.push_back({std::string(dictionary::suggestion_format::SECTION_NAME), suggestion_section(read_back)});
  if (dictionary::sections::append_sections_with_checksums(bytes, std::move(named), head_length)) return true;
  error = "internal error: the section directory cannot be written";
  return false;
}

}  // namespace

BuildResult compile_entries(std::vector<BuildEntry> entries, StreamCosts* costs) {
  BuildResult result;
  TableInput input;
  IndexPlan plan;
  if (!sort_and_plan(entries, input, plan, result.error)) return result;
  const std::optional<SymbolModel> model = choose_model(entries, plan, input, result.error);
  if (!model) return result;

  if (costs) *costs = tally_stream_costs(*model, entries, plan);
  std::vector<std::uint8_t> bytes;
  if (!write_file(*model, entries, plan, bytes, result.error)) return result;
  dictionary::FileContents check;
  if (!reads_back(bytes, entries, check, result.error)) return result;
  if (!append_sections(bytes, check.entries, result.error)) return result;
  result.bytes = std::move(bytes);
  return result;
}

BuildResult build_dictionary(std::vector<std::string> entry_texts) {
  std::vector<BuildEntry> entries;
  entries.reserve(entry_texts.size());
  for (std::size_t i = 0; i < entry_texts.size(); ++i) {
    entries.push_back(BuildEntry{std::move(entry_texts[i]), "entry " + std::to_string(i + 1)});
  }
  return compile_entries(std::move(entries));
}

}  // namespace quilmar::builder
