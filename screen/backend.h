// Backend: what the window kit needs of a display and a keyboard. The terminal backend
// drives a real terminal; the headless backend serves tests.
#pragma once

#include "screen/key_code.h"
#include "screen/text_screen.h"

namespace quilmar::screen {

class Backend {
 public:
  virtual ~Backend() = default;

  // True when only monochrome attributes can be shown (the kit then maps attributes as
  // the monochrome adapter does).
  virtual bool monochrome() const = 0;

  // Makes the screen visible as it stands: changed cells, cursor position and visibility.
  // The kit calls it before every key read and every wait.
  virtual void present(const TextScreen& screen) = 0;

  // Waits for the next key and returns it.
  virtual KeyCode read_key() = 0;

  // True when a key has been pressed and not read yet (does not wait).
  virtual bool key_waiting() = 0;

  virtual void beep() = 0;

  // Waits the given time; keys pressed meanwhile stay unread.
  virtual void wait_ms(int milliseconds) = 0;
};

}  // namespace quilmar::screen
