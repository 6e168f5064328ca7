// HeadlessBackend: a backend for tests. Keys come from a script, the screen is whatever
// the kit drew, beeps and waits are counted, and a copy of the screen is kept at every
// key read, so a test can look at the picture the user saw when pressing each key.
#pragma once

#include <deque>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "screen/backend.h"

namespace quilmar::screen {

// Thrown by read_key when the script has no key left: the flow under test asked for more
// keys than the test gave, which is a fault of the test or of the flow.
class KeyScriptExhausted : public std::runtime_error {
 public:
  KeyScriptExhausted() : std::runtime_error("headless key script exhausted") {}
};

class HeadlessBackend final : public Backend {
 public:
  explicit HeadlessBackend(bool monochrome = false) : monochrome_(monochrome) {}

  // Keys the user presses later: each is pressed when a read waits for it, so
  // key_waiting() does not see it. Throws std::invalid_argument on a malformed notation.
  void type(std::string_view notation);
  void press(KeyCode key);
  // Keys already pressed (typed ahead): key_waiting() sees them.
  void type_ahead(std::string_view notation);

  std::size_t keys_left() const { return script_.size(); }
  int beeps() const { return beeps_; }
  int waited_ms() const { return waited_ms_; }

  // The screen as it was shown at each key read, oldest first.
  const std::vector<TextScreen>& snapshots() const { return snapshots_; }
  const TextScreen& last_presented() const { return presented_; }

  bool monochrome() const override { return monochrome_; }
  // For a rig that makes its backend before knowing (the kit asks at screen_start).
  void set_monochrome(bool monochrome) { monochrome_ = monochrome; }
  void present(const TextScreen& screen) override { presented_ = screen; }
  KeyCode read_key() override;
  bool key_waiting() override;
  void beep() override { ++beeps_; }
  void wait_ms(int milliseconds) override { waited_ms_ += milliseconds; }

 private:
  struct ScriptedKey {
    KeyCode key;
    bool already_pressed;
  };
  void append(std::string_view notation, bool already_pressed);

  bool monochrome_;
  std::deque<ScriptedKey> script_;
  std::vector<TextScreen> snapshots_;
  TextScreen presented_;
  int beeps_ = 0;
  int waited_ms_ = 0;
};

}  // namespace quilmar::screen
