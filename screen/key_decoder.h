// KeyDecoder: turns the bytes a terminal sends into 16-bit BIOS key codes.
//
// A pure state machine: feed() it one byte at a time and it returns the keys that byte
// completed; call timeout() when no byte came for ESCAPE_TIMEOUT_MS while pending() is
// true, and it settles what it holds (a lone Esc is the Esc key, Esc and a letter within
// the pause is Alt with the letter, Esc starting a sequence waits for the sequence).
//
// Where the key strings come from. Escape sequences are first cut out by their grammar
// (ECMA-48 CSI "ESC [ params final", SS3 "ESC O final", the Linux console's "ESC [ [ x"),
// so a sequence is always taken whole and an unknown one is refused whole instead of
// leaking its tail as typed characters. The complete sequence is then looked up:
//   1. in the strings the terminal's terminfo entry gives for its keys (kf1..kf12, kcuu1,
//      khome, kdch1, kcbt, ...), handed in by the backend: they describe the actual
//      terminal, including the odd ones (the Linux console's Shift-Tab is Esc Tab), so
//      they take precedence;
//   2. in a fixed table of the common xterm, VT220, rxvt and Linux console strings, for
//      terminals whose terminfo entry is missing, incomplete or describes the other
//      cursor-key mode;
//   3. by decoding the modifier parameter xterm-style terminals add (CSI 1;3P is Alt-F1,
//      CSI 21;5~ Ctrl-F10, CSI 13;5u and CSI 27;5;13~ Ctrl-Enter): terminfo names only a
//      few of those combinations, and inconsistently between terminals.
// Shift, Ctrl and Alt then select the BIOS code of the key, as the PC keyboard table
// gives it (Shift-F1 5400h, Ctrl-F1 5E00h, Alt-F1 6800h, Ctrl-Left 7300h, Alt-Up 9800h).
//
// Plain bytes: printable ASCII keeps its US-layout scan code (Space 3920h, 'a' 1E61h);
// CR is Enter 1C0Dh, LF (Ctrl-J) Ctrl-Enter 1C0Ah, Tab 0F09h, both DEL and BS are
// Backspace 0E08h, other control bytes are the BIOS Ctrl codes (Ctrl-C 2E03h). UTF-8 is
// decoded and a character becomes its CP437 code with scan code 0; a character CP437
// lacks, malformed UTF-8 and unknown sequences come out refused, so the caller beeps.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "screen/key_code.h"

namespace quilmar::screen {

// How long a pause after Esc (or inside a sequence) settles it.
inline constexpr int ESCAPE_TIMEOUT_MS = 40;

// The keys a terminal names, before modifiers select their BIOS code.
enum class TermKey : std::uint8_t {
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  UP, DOWN, LEFT, RIGHT, HOME, END, PGUP, PGDN, INS, DEL,
  KEYPAD_5,  // the middle key of the keypad, without NumLock
  TAB, ENTER, BACKSPACE, ESCAPE,
};

// Modifier bits, as in xterm's parameter minus one.
inline constexpr unsigned MOD_SHIFT = 1;
inline constexpr unsigned MOD_ALT = 2;
inline constexpr unsigned MOD_CTRL = 4;
inline constexpr unsigned MOD_META = 8;  // taken as Alt

// One key string of a terminal: the bytes it sends for a key with some modifiers.
struct KeySequence {
  std::string bytes;
  TermKey key;
  unsigned modifiers = 0;
};

// One result of decoding: a key, or input that was refused.
struct DecodedKey {
  KeyCode key;
  bool refused = false;

  static DecodedKey of(KeyCode k) { return {k, false}; }
  static DecodedKey refusal() { return {keys::NONE, true}; }
  friend bool operator==(const DecodedKey&, const DecodedKey&) = default;
};

// The BIOS code of a terminal key with modifiers (Alt before Ctrl before Shift).
KeyCode bios_key(TermKey key, unsigned modifiers);

class KeyDecoder {
 public:
  // terminal_keys: the actual terminal's key strings (from terminfo); they are matched
  // before the built-in table. Taken are CSI and SS3 sequences and Esc with one other
  // byte (which then is not Alt with that byte); strings without Esc are ignored, the
  // control bytes have their fixed meaning.
  explicit KeyDecoder(std::span<const KeySequence> terminal_keys = {});

  // Takes one byte; returns the keys it completed (often none, sometimes several).
  std::vector<DecodedKey> feed(unsigned char byte);
  // Settles a held Esc, sequence or character after a pause; afterwards nothing is held.
  std::vector<DecodedKey> timeout();
  // True while bytes are held waiting for more.
  bool pending() const { return state_ != State::GROUND; }

 private:
  enum class State : std::uint8_t { GROUND, ESC, ESC_ESC, CSI, SS3, LINUX_FN, UTF8 };

  void step(unsigned char byte, std::vector<DecodedKey>& out);
  void ground(unsigned char byte, std::vector<DecodedKey>& out);
  void after_escape(unsigned char byte, std::vector<DecodedKey>& out);
  void in_sequence(unsigned char byte, std::vector<DecodedKey>& out);
  void in_utf8(unsigned char byte, std::vector<DecodedKey>& out);
  void finish_sequence(std::vector<DecodedKey>& out);
  void start_sequence(State state, char introducer);
  void reset();

  std::vector<KeySequence> terminal_keys_;
  State state_ = State::GROUND;
  bool alt_prefix_ = false;   // the sequence came after an extra Esc (rxvt's Alt)
  std::string held_;          // bytes of the sequence or character so far (bounded)
  bool overflow_ = false;     // the sequence grew too long to keep: refuse it at its end
  std::size_t utf8_length_ = 0;
};

}  // namespace quilmar::screen
