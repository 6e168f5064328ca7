// KeyDecoder: the byte-by-byte state machine from terminal input to BIOS key codes, the
// BIOS table of keys with modifiers, and the fixed table of common terminal key strings.
#include "screen/key_decoder.h"

#include <algorithm>
#include <optional>

#include "text/charmap.h"
#include "text/codepage.h"

namespace quilmar::screen {
namespace {

constexpr unsigned char ESC = 0x1B;
// Longer sequences are no key of any terminal; they are swallowed and refused whole.
constexpr std::size_t MAX_SEQUENCE = 32;

// The PC keyboard's codes for a key alone and with Shift, Ctrl or Alt.
struct BiosRow {
  TermKey key;
  std::uint16_t plain, shift, ctrl, alt;
};

constexpr BiosRow BIOS_KEYS[] = {
    // key                 plain   shift   ctrl    alt
    {TermKey::F1,        0x3B00, 0x5400, 0x5E00, 0x6800},
    {TermKey::F2,        0x3C00, 0x5500, 0x5F00, 0x6900},
    {TermKey::F3,        0x3D00, 0x5600, 0x6000, 0x6A00},
    {TermKey::F4,        0x3E00, 0x5700, 0x6100, 0x6B00},
    {TermKey::F5,        0x3F00, 0x5800, 0x6200, 0x6C00},
    {TermKey::F6,        0x4000, 0x5900, 0x6300, 0x6D00},
    {TermKey::F7,        0x4100, 0x5A00, 0x6400, 0x6E00},
    {TermKey::F8,        0x4200, 0x5B00, 0x6500, 0x6F00},
    {TermKey::F9,        0x4300, 0x5C00, 0x6600, 0x7000},
    {TermKey::F10,       0x4400, 0x5D00, 0x6700, 0x7100},
    {TermKey::F11,       0x8500, 0x8700, 0x8900, 0x8B00},
    {TermKey::F12,       0x8600, 0x8800, 0x8A00, 0x8C00},
    {TermKey::UP,        0x4800, 0x4800, 0x8D00, 0x9800},
    {TermKey::DOWN,      0x5000, 0x5000, 0x9100, 0xA000},
    {TermKey::LEFT,      0x4B00, 0x4B00, 0x7300, 0x9B00},
    {TermKey::RIGHT,     0x4D00, 0x4D00, 0x7400, 0x9D00},
    {TermKey::HOME,      0x4700, 0x4700, 0x7700, 0x9700},
    {TermKey::END,       0x4F00, 0x4F00, 0x7500, 0x9F00},
    {TermKey::PGUP,      0x4900, 0x4900, 0x8400, 0x9900},
    {TermKey::PGDN,      0x5100, 0x5100, 0x7600, 0xA100},
    {TermKey::INS,       0x5200, 0x5200, 0x9200, 0xA200},
    {TermKey::DEL,       0x5300, 0x5300, 0x9300, 0xA300},
    {TermKey::KEYPAD_5,  0x4C00, 0x4C00, 0x8F00, 0x4C00},
    {TermKey::TAB,       0x0F09, 0x0F00, 0x9400, 0xA500},
    {TermKey::ENTER,     0x1C0D, 0x1C0D, 0x1C0A, 0x1C00},
    {TermKey::BACKSPACE, 0x0E08, 0x0E08, 0x0E7F, 0x0E00},
    {TermKey::ESCAPE,    0x011B, 0x011B, 0x011B, 0x0100},
};

// Key strings of common terminals, matched after the terminal's own terminfo strings.
struct FixedRow {
  std::string_view bytes;
  TermKey key;
  unsigned modifiers;
};

constexpr FixedRow FIXED_KEYS[] = {
    // SS3 forms: xterm's application cursor keys and F1-F4, the keypad's Enter and 5.
    {"\x1bOA", TermKey::UP, 0},        {"\x1bOB", TermKey::DOWN, 0},
    {"\x1bOC", TermKey::RIGHT, 0},     {"\x1bOD", TermKey::LEFT, 0},
    {"\x1bOH", TermKey::HOME, 0},      {"\x1bOF", TermKey::END, 0},
    {"\x1bOE", TermKey::KEYPAD_5, 0},  {"\x1bOM", TermKey::ENTER, 0},
    {"\x1bOP", TermKey::F1, 0},        {"\x1bOQ", TermKey::F2, 0},
    {"\x1bOR", TermKey::F3, 0},        {"\x1bOS", TermKey::F4, 0},
    // CSI forms: normal cursor keys, Shift-Tab.
    {"\x1b[A", TermKey::UP, 0},        {"\x1b[B", TermKey::DOWN, 0},
    {"\x1b[C", TermKey::RIGHT, 0},     {"\x1b[D", TermKey::LEFT, 0},
    {"\x1b[H", TermKey::HOME, 0},      {"\x1b[F", TermKey::END, 0},
    {"\x1b[E", TermKey::KEYPAD_5, 0},  {"\x1b[G", TermKey::KEYPAD_5, 0},
    {"\x1b[Z", TermKey::TAB, MOD_SHIFT},
    // VT220 editing keys (1 and 4 are Home and End on the Linux console and rxvt, 7 and
    // 8 on rxvt) and function keys.
    {"\x1b[1~", TermKey::HOME, 0},     {"\x1b[2~", TermKey::INS, 0},
    {"\x1b[3~", TermKey::DEL, 0},      {"\x1b[4~", TermKey::END, 0},
    {"\x1b[5~", TermKey::PGUP, 0},     {"\x1b[6~", TermKey::PGDN, 0},
    {"\x1b[7~", TermKey::HOME, 0},     {"\x1b[8~", TermKey::END, 0},
    {"\x1b[11~", TermKey::F1, 0},      {"\x1b[12~", TermKey::F2, 0},
    {"\x1b[13~", TermKey::F3, 0},      {"\x1b[14~", TermKey::F4, 0},
    {"\x1b[15~", TermKey::F5, 0},      {"\x1b[17~", TermKey::F6, 0},
    {"\x1b[18~", TermKey::F7, 0},      {"\x1b[19~", TermKey::F8, 0},
    {"\x1b[20~", TermKey::F9, 0},      {"\x1b[21~", TermKey::F10, 0},
    {"\x1b[23~", TermKey::F11, 0},     {"\x1b[24~", TermKey::F12, 0},
    // Linux console F1-F5.
    {"\x1b[[A", TermKey::F1, 0},       {"\x1b[[B", TermKey::F2, 0},
    {"\x1b[[C", TermKey::F3, 0},       {"\x1b[[D", TermKey::F4, 0},
    {"\x1b[[E", TermKey::F5, 0},
    // rxvt: Shift and Ctrl with the cursor keys.
    {"\x1b[a", TermKey::UP, MOD_SHIFT},   {"\x1b[b", TermKey::DOWN, MOD_SHIFT},
    {"\x1b[c", TermKey::RIGHT, MOD_SHIFT}, {"\x1b[d", TermKey::LEFT, MOD_SHIFT},
    {"\x1bOa", TermKey::UP, MOD_CTRL},    {"\x1bOb", TermKey::DOWN, MOD_CTRL},
    {"\x1bOc", TermKey::RIGHT, MOD_CTRL}, {"\x1bOd", TermKey::LEFT, MOD_CTRL},
};

// The keypad in application mode (sent after keypad-transmit is switched on): its
// digits and operators give their characters, as with NumLock on.
struct KeypadRow {
  char final;
  std::uint16_t code;
};

constexpr KeypadRow KEYPAD_KEYS[] = {
    {'p', 0x5230}, {'q', 0x4F31}, {'r', 0x5032}, {'s', 0x5133}, {'t', 0x4B34},
    {'u', 0x4C35}, {'v', 0x4D36}, {'w', 0x4737}, {'x', 0x4838}, {'y', 0x4939},
    {'n', 0x532E}, {'j', 0x372A}, {'k', 0x4E2B}, {'m', 0x4A2D}, {'o', 0x352F},
    {'l', 0x332C}, {'X', 0x0D3D},
};

bool is_parameter(unsigned char b) { return b >= 0x30 && b <= 0x3F; }
bool is_intermediate(unsigned char b) { return b >= 0x20 && b <= 0x2F; }
bool is_final(unsigned char b) { return b >= 0x40 && b <= 0x7E; }

unsigned modifiers_from_parameter(long value) {
  if (value < 2) return 0;
  unsigned bits = static_cast<unsigned>(value - 1) & (MOD_SHIFT | MOD_ALT | MOD_CTRL | MOD_META);
  if (bits & MOD_META) bits = (bits & ~MOD_META) | MOD_ALT;
  return bits;
}

// The Alt code of a printable ASCII key: the key's scan code with character 0; the top
// row (digits, '-' and '=') has codes of its own, 7800h to 8300h.
std::optional<KeyCode> alt_ascii(unsigned char c) {
  if (c == ' ') return keys::SPACE;
  const auto key = key_for_ascii(c);
  if (!key) return std::nullopt;
  const unsigned scan = key->scan();
  if (scan >= 0x02 && scan <= 0x0D) return KeyCode(static_cast<std::uint16_t>((scan + 0x76) << 8));
  return KeyCode(static_cast<std::uint16_t>(scan << 8));
}

// The BIOS code of a control byte as a Ctrl combination: the letter's scan code with the
// control character (Ctrl-A 1E01h), and the few other keys that have one.
std::optional<KeyCode> ctrl_byte(unsigned char b) {
  if (b == 0x00) return KeyCode(0x0300);
  if (b >= 0x01 && b <= 0x1A) {
    const auto letter = key_for_ascii(static_cast<unsigned char>('a' + b - 1));
    if (!letter) return std::nullopt;
    return KeyCode(static_cast<std::uint16_t>((letter->scan() << 8) | b));
  }
  switch (b) {
    case 0x1B: return KeyCode(0x1A1B);
    case 0x1C: return KeyCode(0x2B1C);
    case 0x1D: return KeyCode(0x1B1D);
    case 0x1E: return KeyCode(0x071E);
    case 0x1F: return KeyCode(0x0C1F);
    default: return std::nullopt;
  }
}

// A printable ASCII key with modifiers, as reported by CSI u and modifyOtherKeys.
std::optional<KeyCode> ascii_with_modifiers(unsigned char c, unsigned mods) {
  if (mods & MOD_ALT) return alt_ascii(c);
  if (mods & MOD_CTRL) {
    if (c >= 'a' && c <= 'z') return ctrl_byte(static_cast<unsigned char>(c - 'a' + 1));
    if (c >= 'A' && c <= 'Z') return ctrl_byte(static_cast<unsigned char>(c - 'A' + 1));
    switch (c) {
      case '@': case '2': return ctrl_byte(0x00);
      case '[': return ctrl_byte(0x1B);
      case '\\': return ctrl_byte(0x1C);
      case ']': return ctrl_byte(0x1D);
      case '^': case '6': return ctrl_byte(0x1E);
      case '_': case '-': return ctrl_byte(0x1F);
      default: return std::nullopt;
    }
  }
  if (mods & MOD_SHIFT) c = text::to_ascii_upper(c);
  return key_for_ascii(c);
}

// A typed non-ASCII character: its CP437 code with scan code 0. The glyphs CP437 shows
// for control bytes (a smiling face for 01h, a note for 0Dh) are not taken, so a
// character can never pose as Enter, Esc or Backspace.
std::optional<KeyCode> typed_character(char32_t c) {
  if (c < 0x80) return std::nullopt;
  const auto cp437 = text::unicode_to_cp437(c);
  if (!cp437 || *cp437 < 0x80) return std::nullopt;
  return KeyCode(*cp437);
}

// A character reported by its code point (CSI u, modifyOtherKeys).
std::optional<KeyCode> code_point_key(long code, unsigned mods) {
  switch (code) {
    case 8: case 127: return bios_key(TermKey::BACKSPACE, mods);
    case 9: return bios_key(TermKey::TAB, mods);
    case 10: return keys::CTRL_ENTER;
    case 13: return bios_key(TermKey::ENTER, mods);
    case 27: return bios_key(TermKey::ESCAPE, mods);
    default: break;
  }
  if (code < 0 || code > 0x10FFFF) return std::nullopt;
  if (code < 0x20) return ctrl_byte(static_cast<unsigned char>(code));
  if (code < 0x7F) return ascii_with_modifiers(static_cast<unsigned char>(code), mods);
  if (mods & (MOD_ALT | MOD_CTRL)) return std::nullopt;
  return typed_character(static_cast<char32_t>(code));
}

// The parameters of a CSI or SS3 sequence: numbers separated by ';', each with optional
// ':' sub-parameters. A missing number reads as -1.
struct Parameters {
  std::vector<std::vector<long>> values;
  long get(std::size_t i, std::size_t sub = 0) const {
    if (i >= values.size() || sub >= values[i].size()) return -1;
    return values[i][sub];
  }
};

std::optional<Parameters> parse_parameters(std::string_view body) {
  Parameters p;
  p.values.emplace_back();
  long current = -1;
  for (char ch : body) {
    if (ch >= '0' && ch <= '9') {
      current = std::min<long>((current < 0 ? 0 : current) * 10 + (ch - '0'), 10'000'000);
    } else if (ch == ';' || ch == ':') {
      p.values.back().push_back(current);
      current = -1;
      if (ch == ';') p.values.emplace_back();
    } else {
      return std::nullopt;  // private markers and intermediates: nothing we decode
    }
  }
  p.values.back().push_back(current);
  return p;
}

DecodedKey known(std::optional<KeyCode> key) {
  return key && !key->is_none() ? DecodedKey::of(*key) : DecodedKey::refusal();
}

// A key and its modifiers by the exact bytes of its sequence: the terminal's own
// sequences first, then the common ones.
std::optional<std::pair<TermKey, unsigned>> exact_key(std::span<const KeySequence> terminal_keys,
                                                      std::string_view bytes) {
  for (const KeySequence& k : terminal_keys)
    if (k.bytes == bytes) return std::pair{k.key, k.modifiers};
  for (const FixedRow& row : FIXED_KEYS)
    if (row.bytes == bytes) return std::pair{row.key, row.modifiers};
  return std::nullopt;
}

// A modified sequence read as the plain sequence of the same key plus the modifiers it
// adds; `fallback`, when not empty, is tried when `bytes` is no known key.
struct BaseForm {
  std::string bytes;
  unsigned modifiers = 0;
  std::string fallback;
};

// rxvt's finals for Ctrl, Shift and Ctrl-Shift with the editing and function keys.
struct RxvtFinal {
  char final;
  unsigned modifiers;
};
constexpr RxvtFinal RXVT_FINALS[] = {{'^', MOD_CTRL}, {'$', MOD_SHIFT}, {'@', MOD_CTRL | MOD_SHIFT}};

// The base form of a CSI sequence (ESC [ params final) other than the code-point forms:
//   ESC [ n ; m ~     xterm's editing and function keys, modifier parameter m
//   ESC [ n ^ $ @     rxvt's, the modifiers given by the final
//   ESC [ 1 ; m X     cursor keys and F1-F4 (ESC [ X, else ESC O X for P to S)
// nullopt for a shape that is none of these.
std::optional<BaseForm> csi_base_form(char final, const Parameters& params) {
  const long first = params.get(0);
  const std::size_t count = params.values.size();
  const std::string editing_key = "\x1b[" + std::to_string(first) + "~";
  if (final == '~') {
    if (count > 2 || first < 0) return std::nullopt;
    return BaseForm{editing_key, modifiers_from_parameter(params.get(1)), {}};
  }
  for (const RxvtFinal& rxvt : RXVT_FINALS) {
    if (rxvt.final != final) continue;
    if (count != 1 || first < 0) return std::nullopt;
    return BaseForm{editing_key, rxvt.modifiers, {}};
  }
  if (first > 1 || count > 2) return std::nullopt;
  const bool function_key = final >= 'P' && final <= 'S';
  return BaseForm{std::string("\x1b[") + final, modifiers_from_parameter(params.get(1)),
                  function_key ? std::string("\x1bO") + final : std::string()};
}

}  // namespace

KeyCode bios_key(TermKey key, unsigned modifiers) {
  for (const BiosRow& row : BIOS_KEYS) {
    if (row.key != key) continue;
    if (modifiers & (MOD_ALT | MOD_META)) return KeyCode(row.alt);
    if (modifiers & MOD_CTRL) return KeyCode(row.ctrl);
    if (modifiers & MOD_SHIFT) return KeyCode(row.shift);
    return KeyCode(row.plain);
  }
  return keys::NONE;
}

KeyDecoder::KeyDecoder(std::span<const KeySequence> terminal_keys) {
  for (const KeySequence& k : terminal_keys) {
    if (k.bytes.size() < 2 || k.bytes.size() > MAX_SEQUENCE || k.bytes[0] != '\x1b') continue;
    const bool sequence = k.bytes[1] == '[' || k.bytes[1] == 'O';
    // Esc and one byte (the Linux console's Shift-Tab, VT52's cursor keys): taken before
    // the Alt reading of the same bytes. Longer strings must be CSI or SS3 sequences.
    if ((sequence && k.bytes.size() >= 3) || (!sequence && k.bytes.size() == 2 && k.bytes[1] != '\x1b'))
      terminal_keys_.push_back(k);
  }
}

std::vector<DecodedKey> KeyDecoder::feed(unsigned char byte) {
  std::vector<DecodedKey> out;
  step(byte, out);
  return out;
}

void KeyDecoder::reset() {
  state_ = State::GROUND;
  alt_prefix_ = false;
  held_.clear();
  overflow_ = false;
  utf8_length_ = 0;
}

void KeyDecoder::start_sequence(State state, char introducer) {
  state_ = state;
  held_.assign(1, '\x1b');
  held_.push_back(introducer);
  overflow_ = false;
}

std::vector<DecodedKey> KeyDecoder::timeout() {
  std::vector<DecodedKey> out;
  const bool alt = alt_prefix_;
  switch (state_) {
    case State::GROUND:
      break;
    case State::ESC:
      out.push_back(DecodedKey::of(keys::ESC));
      break;
    case State::ESC_ESC:
      out.push_back(DecodedKey::of(keys::ESC));
      out.push_back(DecodedKey::of(keys::ESC));
      break;
    case State::CSI:
    case State::SS3:
    case State::LINUX_FN:
      // Esc and '[' or 'O' alone were Alt with that key; a cut-off sequence is refused.
      if (held_.size() == 2 || state_ == State::LINUX_FN) {
        if (alt) out.push_back(DecodedKey::of(keys::ESC));
        out.push_back(known(alt_ascii(static_cast<unsigned char>(held_[1]))));
        if (state_ == State::LINUX_FN) out.push_back(known(key_for_ascii('[')));
      } else {
        out.push_back(DecodedKey::refusal());
      }
      break;
    case State::UTF8:
      out.push_back(DecodedKey::refusal());
      break;
  }
  reset();
  return out;
}

void KeyDecoder::step(unsigned char byte, std::vector<DecodedKey>& out) {
  switch (state_) {
    case State::GROUND: ground(byte, out); break;
    case State::ESC:
    case State::ESC_ESC: after_escape(byte, out); break;
    case State::CSI:
    case State::SS3:
    case State::LINUX_FN: in_sequence(byte, out); break;
    case State::UTF8: in_utf8(byte, out); break;
  }
}

void KeyDecoder::ground(unsigned char byte, std::vector<DecodedKey>& out) {
  switch (byte) {
    case ESC: state_ = State::ESC; return;
    case 0x0D: out.push_back(DecodedKey::of(keys::ENTER)); return;
    case 0x0A: out.push_back(DecodedKey::of(keys::CTRL_ENTER)); return;
    case 0x09: out.push_back(DecodedKey::of(keys::TAB)); return;
    case 0x08:
    case 0x7F: out.push_back(DecodedKey::of(keys::BACKSPACE)); return;
    default: break;
  }
  if (byte < 0x20) {
    const auto key = ctrl_byte(byte);
    out.push_back(key ? DecodedKey::of(*key) : DecodedKey::refusal());
    return;
  }
  if (byte < 0x80) {
    const auto key = key_for_ascii(byte);
    out.push_back(key ? DecodedKey::of(*key) : DecodedKey::refusal());
    return;
  }
  if (byte >= 0xC2 && byte <= 0xF4) {
    state_ = State::UTF8;
    held_.assign(1, static_cast<char>(byte));
    utf8_length_ = byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
    return;
  }
  out.push_back(DecodedKey::refusal());  // a stray continuation byte or an invalid lead
}

void KeyDecoder::after_escape(unsigned char byte, std::vector<DecodedKey>& out) {
  const bool second_escape = state_ == State::ESC_ESC;
  if (byte == '[' || byte == 'O') {
    start_sequence(byte == '[' ? State::CSI : State::SS3, static_cast<char>(byte));
    alt_prefix_ = second_escape;
    return;
  }
  if (byte == ESC) {
    if (second_escape) out.push_back(DecodedKey::of(keys::ESC));
    state_ = State::ESC_ESC;
    return;
  }
  if (second_escape) {
    // The first Esc was a key of its own; the second one prefixes this byte.
    out.push_back(DecodedKey::of(keys::ESC));
    state_ = State::ESC;
    after_escape(byte, out);
    return;
  }
  reset();
  for (const KeySequence& k : terminal_keys_) {
    if (k.bytes.size() == 2 && static_cast<unsigned char>(k.bytes[1]) == byte) {
      out.push_back(known(bios_key(k.key, k.modifiers)));
      return;
    }
  }
  std::optional<KeyCode> alt;
  if (byte >= 0x20 && byte < 0x7F) alt = alt_ascii(byte);
  else if (byte == 0x0D || byte == 0x0A) alt = bios_key(TermKey::ENTER, MOD_ALT);
  else if (byte == 0x09) alt = bios_key(TermKey::TAB, MOD_ALT);
  else if (byte == 0x7F || byte == 0x08) alt = bios_key(TermKey::BACKSPACE, MOD_ALT);
  if (alt) {
    out.push_back(DecodedKey::of(*alt));
    return;
  }
  // No Alt combination of the PC keyboard: Esc was pressed, then this.
  out.push_back(DecodedKey::of(keys::ESC));
  ground(byte, out);
}

void KeyDecoder::in_sequence(unsigned char byte, std::vector<DecodedKey>& out) {
  const auto keep = [&] {
    if (held_.size() < MAX_SEQUENCE) held_.push_back(static_cast<char>(byte));
    else overflow_ = true;
  };
  if (state_ == State::CSI && held_.size() == 2 && byte == '[') {
    state_ = State::LINUX_FN;
    keep();
    return;
  }
  const bool in_body = state_ != State::LINUX_FN && (is_parameter(byte) || is_intermediate(byte));
  // rxvt ends Shift-modified editing keys with '$', which the grammar calls intermediate.
  const bool rxvt_shift_final = state_ == State::CSI && byte == '$' && held_.size() > 2 &&
                                std::all_of(held_.begin() + 2, held_.end(),
                                            [](char c) { return c >= '0' && c <= '9'; });
  if (in_body && !rxvt_shift_final) {
    keep();
    return;
  }
  if (is_final(byte) || rxvt_shift_final) {
    keep();
    finish_sequence(out);
    return;
  }
  // A control or non-ASCII byte broke the sequence off: settle what came so far, then
  // take the byte afresh.
  for (const DecodedKey& k : timeout()) out.push_back(k);
  ground(byte, out);
}

void KeyDecoder::in_utf8(unsigned char byte, std::vector<DecodedKey>& out) {
  if ((byte & 0xC0) != 0x80) {
    reset();
    out.push_back(DecodedKey::refusal());
    ground(byte, out);
    return;
  }
  held_.push_back(static_cast<char>(byte));
  if (held_.size() < utf8_length_) return;
  std::size_t length = 0;
  const auto c = text::decode_utf8(held_, length);
  reset();
  out.push_back(known(c ? typed_character(*c) : std::nullopt));
}

void KeyDecoder::finish_sequence(std::vector<DecodedKey>& out) {
  const std::string seq = held_;
  const unsigned alt = alt_prefix_ ? MOD_ALT : 0;
  const bool overflow = overflow_;
  reset();
  if (overflow) {
    out.push_back(DecodedKey::refusal());
    return;
  }
  const auto emit = [&](std::optional<KeyCode> key) { out.push_back(known(key)); };
  if (const auto hit = exact_key(terminal_keys_, seq)) return emit(bios_key(hit->first, hit->second | alt));
  if (seq.size() < 3 || (seq[1] == '[' && seq[2] == '[')) return emit(std::nullopt);
  const char introducer = seq[1];
  const char final = seq.back();
  const std::string_view body = std::string_view(seq).substr(2, seq.size() - 3);
  const auto params = parse_parameters(body);
  if (!params) return emit(std::nullopt);

  std::optional<BaseForm> form;
  if (introducer == 'O') {
    // SS3 with a modifier digit (older xterm, konsole: ESC O 5 A), or the keypad.
    if (body.empty()) {
      for (const KeypadRow& row : KEYPAD_KEYS)
        if (row.final == final && !alt) return emit(KeyCode(row.code));
      return emit(std::nullopt);
    }
    form = BaseForm{std::string("\x1bO") + final, modifiers_from_parameter(params->get(0)), {}};
  } else if (final == 'u') {
    // CSI code ; modifiers [: event] u (fixterms, kitty); event 3 is a key release.
    if (params->get(1, 1) == 3) return;
    return emit(code_point_key(params->get(0), modifiers_from_parameter(params->get(1)) | alt));
  } else if (final == '~' && params->get(0) == 27 && params->values.size() >= 3) {
    // CSI 27 ; modifiers ; code ~ (xterm's modifyOtherKeys).
    return emit(code_point_key(params->get(2), modifiers_from_parameter(params->get(1)) | alt));
  } else {
    form = csi_base_form(final, *params);
  }
  if (!form) return emit(std::nullopt);
  for (const std::string& bytes : {form->bytes, form->fallback}) {
    if (bytes.empty()) continue;
    if (const auto hit = exact_key(terminal_keys_, bytes)) return emit(bios_key(hit->first, hit->second | form->modifiers | alt));
  }
  emit(std::nullopt);
}

}  // namespace quilmar::screen
