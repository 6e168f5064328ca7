// Key reading: the queue of stuffed keys comes before the keyboard, and a key read from
// the keyboard that has a handler runs it in the middle of the read. Handlers may use the
// whole kit (open pick lists, read keys, stuff keys, change the handler list), so each is
// run from a copy and the read starts over afterwards, taking what the handler stuffed.
// wait_for_key, the read of notices and prompts, is built on key_get.
#include <algorithm>

#include "screen/kit_state.h"

namespace quilmar::screen {
namespace {

// Puts the cursor back where it stood, shown or hidden as it was, whatever a handler did.
class CursorKeeper {
 public:
  explicit CursorKeeper(TextScreen& screen)
      : screen_(screen), position_(screen.cursor()), visible_(screen.cursor_visible()) {}
  ~CursorKeeper() {
    screen_.set_cursor(position_);
    screen_.set_cursor_visible(visible_);
  }
  CursorKeeper(const CursorKeeper&) = delete;
  CursorKeeper& operator=(const CursorKeeper&) = delete;

 private:
  TextScreen& screen_;
  CursorPosition position_;
  bool visible_;
};

}  // namespace

KeyCode WindowKit::key_get() {
  KitState& kit = *impl_;
  for (;;) {
    if (!kit.stuffed.empty()) {
      const KeyCode key = kit.stuffed.front();
      kit.stuffed.pop_front();
      return key;
    }
    kit.present();
    const KeyCode key = kit.backend.read_key();
    const auto entry = std::find_if(kit.handlers.begin(), kit.handlers.end(),
                                    [key](const HandlerEntry& e) { return e.key == key; });
    if (entry == kit.handlers.end()) return key;
    const HandlerEntry handler = *entry;  // the handler may change the list it sits in
    {
      CursorKeeper keeper(kit.screen);
      if (handler.handler) handler.handler();
    }
    if (!handler.pass_through.is_none()) return handler.pass_through;
  }
}

bool WindowKit::key_waiting() { return !impl_->stuffed.empty() || impl_->backend.key_waiting(); }

void WindowKit::key_handler_set(KeyCode key, KeyHandler handler, KeyCode pass_through) {
  auto& handlers = impl_->handlers;
  const auto entry =
      std::find_if(handlers.begin(), handlers.end(), [key](const HandlerEntry& e) { return e.key == key; });
  if (entry != handlers.end()) {
    entry->handler = std::move(handler);
    entry->pass_through = pass_through;
  } else {
    handlers.push_back(HandlerEntry{key, std::move(handler), pass_through});
  }
}

void WindowKit::key_handlers_clear() { impl_->handlers.clear(); }

void WindowKit::key_stuff(KeyCode key) { impl_->stuffed.push_back(key); }

KeyCode wait_for_key(WindowKit& kit) {
  const KeyCode key = kit.key_get();
  if (key.is_none()) kit.key_get();
  return key;
}

}  // namespace quilmar::screen
