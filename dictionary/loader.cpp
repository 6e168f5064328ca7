// Opening and closing dictionaries. Opening checks the header, reads the load image (resident part, and the block area unless a limit keeps it on disk) into the
// next of two slots, checks that every table, the index and every block lie where the
// format allows, converts the image's text from Macintosh Roman to code page 437, resolves
// the alphabet indices of the string tables and the first-level index, and builds the
// fast code table and the index accelerator. The entry count is found on first demand
// rather than at opening (entry_count.cpp): most programs never ask for it.
#include <memory>
#include <utility>
#include <new>
#include <string>

#include "dictionary/engine_state.h"
#include "dictionary/format.h"

namespace quilmar::dictionary {
namespace {

// The engine's code for each way opening can fail: the file, the image, or the format.
int opening_code(Damage damage) {
  switch (damage) {
    case Damage::none: return FOUND;
    case Damage::not_openable: return OPEN_FAILED;
    case Damage::unreadable:
    case Damage::short_load_image: return IMAGE_UNREADABLE;
    default: return FORMAT_ERROR;
  }
}

// Loads and checks the image of an open file into slot; the kind of damage, or none. The
// image is read straight from the file: the pieces are left for the searches.
Damage load_image(DictionarySlot& slot, std::int32_t limit) {
  std::uint8_t probe[format::HEADER_PROBE_SIZE];
  if (!slot.file.read_direct(0, probe)) return Damage::short_header;
  if (const Damage d = check_probe(probe, slot.file.length()); d != Damage::none) return d;
  const std::uint32_t resident = format::read_u16(probe, format::RESIDENT_SIZE_AT);
  const std::uint32_t sum = resident + format::read_u16(probe, format::BLOCK_AREA_SIZE_AT);
  const std::uint32_t image_size = (limit < 0 || static_cast<std::uint32_t>(limit) > sum) ? sum : resident;
  slot.image = populated_pages(image_size + SymbolCode::IMAGE_PADDING);  // the padding comes zeroed
  slot.image_size = image_size;
  const auto image = std::span(slot.image.get(), image_size);
  if (!slot.file.read_direct(0, image)) return Damage::short_load_image;
  if (const Damage d = slot.file.verify_load_image(image); d != Damage::none) return d;
  slot.header = read_header(image);
  if (const Damage d = check_layout(slot.header); d != Damage::none) return d;
  slot.alphabet_count = slot.header.string_count[1];
  if (const Damage d = convert_image(slot.header, image); d != Damage::none) return d;
  return check_blocks(slot.header, image, slot.file.length());
}

}  // namespace

int open_dictionary(Engine& engine, const std::string& path, bool retry, std::int32_t limit) {
  if (engine.open_count >= 2) return TOO_MANY_OPEN;
  DictionarySlot slot;
  Damage opened = slot.file.open(path);
  if (opened != Damage::none && retry) opened = slot.file.open(path);
  if (opened != Damage::none) return opening_code(opened);
  try {
    if (const Damage d = load_image(slot, limit); d != Damage::none) return opening_code(d);
    // A damaged head of the suggestion section leaves the dictionary without suggestions.
    slot.suggestions = SuggestionIndex::of(slot.file);
  } catch (const std::bad_alloc&) {
    return NO_MEMORY;
  }

  const int index = engine.open_count;
  DictionarySlot& placed = engine.slots[static_cast<std::size_t>(index)];
  placed = std::move(slot);
  // Built in place: the code keeps a view of the slot's image.
  placed.code = SymbolCode(placed.header, placed.padded_bytes());
  const std::size_t index_at = placed.header.index_offset;
  placed.accelerator = IndexAccelerator(placed.bytes().subspan(index_at, placed.header.index_length));
  ++engine.open_count;
  change_current(engine, index);
  engine.language_count = 5;
  engine.entry_count_pending = true;
  engine.counted_slot = index;
  return FOUND;
}

std::int32_t entry_count_of(Engine& engine) {
  if (!engine.entry_count_pending) return engine.entry_count;
  // Counted in the last opened dictionary, then back to the current one.
  const int current = engine.current;
  change_current(engine, engine.counted_slot);
  engine.entry_count = count_entries(engine);
  engine.entry_count_pending = false;
  change_current(engine, current);
  return engine.entry_count;
}

int close_dictionary(Engine& engine) {
  if (engine.open_count == 0) return 1;
  entry_count_of(engine);  // the count outlives the dictionary it counts
  const auto closed = static_cast<std::size_t>(engine.current);
  engine.slots[closed] = DictionarySlot{};
  // What was remembered of the closed file goes with it.
  engine.memo.clear();
  engine.streams.clear();
  engine.current = -1;
  const auto last = static_cast<std::size_t>(engine.open_count - 1);
  if (closed != last) {
    // The slots in use stay the lowest ones, so the next opening takes a free slot. The
    // image is a heap block, so the views the moved slot's code keeps of it stay valid.
    engine.slots[closed] = std::move(engine.slots[last]);
    engine.slots[last] = DictionarySlot{};
  }
  --engine.open_count;
  change_current(engine, engine.open_count - 1);
  return 0;
}

void change_current(Engine& engine, int slot) {
  if (slot == engine.current) return;
  if (engine.current >= 0) {
    DictionarySlot& before = engine.slots[static_cast<std::size_t>(engine.current)];
    std::swap(engine.memo, before.parked_memo);
    std::swap(engine.streams, before.parked_streams);
  }
  engine.memo.clear();
  engine.streams.clear();
  engine.current = slot;
  if (slot >= 0) {
    DictionarySlot& now = engine.slots[static_cast<std::size_t>(slot)];
    std::swap(engine.memo, now.parked_memo);
    std::swap(engine.streams, now.parked_streams);
  }
}

int select_dictionary(Engine& engine, int slot) {
  if (slot < 0 || slot >= engine.open_count) return 1;
  change_current(engine, slot);
  return 0;
}

}  // namespace quilmar::dictionary
