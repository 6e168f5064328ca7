// The headless backend: a key script instead of a keyboard, and a record of what the
// user would have seen and heard.
#include "screen/headless_backend.h"

namespace quilmar::screen {

void HeadlessBackend::append(std::string_view notation, bool already_pressed) {
  auto parsed = parse_keys(notation);
  if (!parsed) throw std::invalid_argument("malformed key notation: " + std::string(notation));
  for (KeyCode key : *parsed) script_.push_back(ScriptedKey{key, already_pressed});
}

void HeadlessBackend::type(std::string_view notation) { append(notation, false); }

void HeadlessBackend::press(KeyCode key) { script_.push_back(ScriptedKey{key, false}); }

void HeadlessBackend::type_ahead(std::string_view notation) { append(notation, true); }

KeyCode HeadlessBackend::read_key() {
  if (script_.empty()) throw KeyScriptExhausted();
  snapshots_.push_back(presented_);
  const KeyCode key = script_.front().key;
  script_.pop_front();
  return key;
}

bool HeadlessBackend::key_waiting() { return !script_.empty() && script_.front().already_pressed; }

}  // namespace quilmar::screen
