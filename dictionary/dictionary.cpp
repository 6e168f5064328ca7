// DictionaryEngine: the public face of the engine, one object holding all its state.
#include "dictionary/dictionary.h"

#include "dictionary/engine_state.h"

namespace quilmar::dictionary {

// Allocates the EngineState that the methods hand to free functions of the namespace or read
// directly, so results and counts carry over from one call to the next.
DictionaryEngine::DictionaryEngine() : impl_(std::make_unique<EngineState>()) {}
DictionaryEngine::~DictionaryEngine() = default;

int DictionaryEngine::open_dictionary(const std::string& path, bool retry, std::int32_t limit) {
  // The qualifier is needed: the bare name would find this member, not the free function.
  return dictionary::open_dictionary(*impl_, path, retry, limit);
}

int DictionaryEngine::close_dictionary() { return dictionary::close_dictionary(*impl_); }

int DictionaryEngine::open_dictionary_count() const { return impl_->open_count; }

int DictionaryEngine::current_dictionary() const { return impl_->current; }

int DictionaryEngine::select_dictionary(int slot) { return dictionary::select_dictionary(*impl_, slot); }

int DictionaryEngine::dictionary_language_count() const { return impl_->language_count; }

std::int32_t DictionaryEngine::dictionary_entry_count() const { return entry_count_of(*impl_); }

int DictionaryEngine::lookup_entry(std::string_view key, LookupResult* out, int n, int mode) {
  return dictionary::lookup_entry(*impl_, key, out, n, mode);
}

Damage DictionaryEngine::damage() const {
  if (impl_->current < 0) return Damage::none;
  const DictionarySlot& slot = impl_->slots[static_cast<std::size_t>(impl_->current)];
  return slot.file.damage() != Damage::none ? slot.file.damage() : slot.met;
}

int DictionaryEngine::collect_nearby(std::string_view key) { return dictionary::collect_nearby(*impl_, key); }

// The reference is to the live window, which the next collect_nearby replaces.
const std::vector<std::string>& DictionaryEngine::nearby_keys() const { return impl_->nearby.keys; }

std::vector<Suggestion> DictionaryEngine::similar_words(std::string_view key) {
  return dictionary::similar_words(*impl_, key);
}

}  // namespace quilmar::dictionary
