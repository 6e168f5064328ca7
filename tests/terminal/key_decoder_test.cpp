// Key decoding: what terminals send for each key family, to BIOS key codes; the Esc
// timeout; sequences cut off, broken or unknown; UTF-8 to CP437.
#include "screen/key_decoder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

namespace quilmar::screen {
namespace {

using namespace std::string_literals;

// Written in the expected lists for a refused input.
constexpr std::uint32_t REFUSED = 0x10000;

// A refused input becomes 0x10000, which no four-digit key code can equal, so a refusal and a real
// key can't be mistaken for each other. Refusals keep their place in the order.
std::vector<std::uint32_t> codes(const std::vector<DecodedKey>& keys) {
  std::vector<std::uint32_t> out;
  for (const DecodedKey& k : keys) out.push_back(k.refused ? REFUSED : k.key.code);
  return out;
}

// Lists are compared as text so that a failure prints readable hex: {0x10000, 0x1E61} gives
// "refused 1E61 ", and an empty list gives an empty string.
std::string show(const std::vector<std::uint32_t>& v) {
  std::ostringstream s;
  for (std::uint32_t c : v) {
    // The marker is tested first, or it would print as the number 10000. setw applies to one
    // output only, so it is set again for each code.
    if (c == REFUSED) s << "refused ";
    else s << std::hex << std::uppercase << std::setw(4) << std::setfill('0') << c << ' ';
  }
  return s.str();
}

// Feeds the bytes, then lets the pause pass: everything typed is settled.
std::vector<std::uint32_t> decode(KeyDecoder& decoder, const std::string& bytes) {
  std::vector<std::uint32_t> out;
  // The bytes go in singly, as a slow line might deliver them. The cast keeps bytes from 0x80 up
  // in the range 128 to 255 where char is signed.
  for (char ch : bytes)
    for (std::uint32_t c : codes(decoder.feed(static_cast<unsigned char>(ch)))) out.push_back(c);
  // The timeout comes last because its keys are those still held after the final byte: a lone Esc
  // appears only here, as 0x011B.
  for (std::uint32_t c : codes(decoder.timeout())) out.push_back(c);
  return out;
}

// A new decoder for each call, with no terminal key strings, so nothing held by one case can leak
// into the next.
std::vector<std::uint32_t> decode(const std::string& bytes) {
  KeyDecoder decoder;
  return decode(decoder, bytes);
}

// The bytes are a std::string so that a case can contain NUL. The expected list gives the keys in
// order, and it is empty when the input must yield no key at all.
struct Case {
  const char* what;
  std::string bytes;
  std::vector<std::uint32_t> expected;
};

// EXPECT rather than ASSERT: one wrong case is reported by its name and the remaining ones still
// run.
void check_cases(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    EXPECT_EQ(show(decode(c.bytes)), show(c.expected)) << c.what;
  }
}

// The high byte is the scan code of the key, the low byte the character. Shifted pairs therefore
// share the high byte: a is 0x1E61 and A is 0x1E41, 1 is 0x0231 and ! is 0x0221.
TEST(KeyDecoder, PrintableAsciiHasUsLayoutScanCodes) {
  check_cases({
      {"space", " ", {0x3920}},        {"a", "a", {0x1E61}},          {"A", "A", {0x1E41}},
      {"q", "q", {0x1071}},            {"z", "z", {0x2C7A}},          {"1", "1", {0x0231}},
      {"0", "0", {0x0B30}},            {"!", "!", {0x0221}},          {"-", "-", {0x0C2D}},
      {"=", "=", {0x0D3D}},            {"[", "[", {0x1A5B}},          {"]", "]", {0x1B5D}},
      {";", ";", {0x273B}},            {"'", "'", {0x2827}},          {"`", "`", {0x2960}},
      {"backslash", "\\", {0x2B5C}},   {",", ",", {0x332C}},          {".", ".", {0x342E}},
      {"/", "/", {0x352F}},            {"~", "~", {0x297E}},          {"word", "cat", {0x2E63, 0x1E61, 0x1474}},
  });
}

// The scan code is still that of the key pressed with Ctrl: byte 0x01 gives 0x1E01, with the 1E of
// the A key. Bytes that double as Enter, Tab or Backspace go to those keys instead. Ctrl-Space
// needs the s suffix, since a plain literal would end at its NUL and give an empty string.
TEST(KeyDecoder, ControlBytes) {
  check_cases({
      {"CR is Enter", "\r", {0x1C0D}},
      {"LF (Ctrl-J) is Ctrl-Enter", "\n", {0x1C0A}},
      {"Tab", "\t", {0x0F09}},
      {"DEL is Backspace", "\x7f", {0x0E08}},
      {"BS is Backspace", "\x08", {0x0E08}},
      {"Ctrl-C", "\x03", {0x2E03}},
      {"Ctrl-A", "\x01", {0x1E01}},
      {"Ctrl-Z", "\x1a", {0x2C1A}},
      {"Ctrl-Space", "\0"s, {0x0300}},
      {"Ctrl-backslash", "\x1c", {0x2B1C}},
      {"Ctrl-]", "\x1d", {0x1B1D}},
  });
}

// Alt drops the character: q is 0x1071 and Alt-Q is 0x1000. The digit row has codes of its own, so
// Alt-1 is 0x7800 and not 0x0200. Esc before Enter, Tab or DEL means Alt, but before Ctrl-C or a
// UTF-8 letter it stays a separate key. In "\x1b" "1" the literal is split because a hex escape
// would swallow the digit.
TEST(KeyDecoder, EscapeAloneAndAltCombinations) {
  check_cases({
      {"Esc alone", "\x1b", {0x011B}},
      {"Esc twice", "\x1b\x1b", {0x011B, 0x011B}},
      {"Esc three times", "\x1b\x1b\x1b", {0x011B, 0x011B, 0x011B}},
      {"Alt-Q", "\x1bq", {0x1000}},
      {"Alt-Shift-Q is Alt-Q", "\x1bQ", {0x1000}},
      {"Alt-X", "\x1bx", {0x2D00}},
      {"Alt-1", "\x1b" "1", {0x7800}},
      {"Alt-0", "\x1b" "0", {0x8100}},
      {"Alt--", "\x1b-", {0x8200}},
      {"Alt-=", "\x1b=", {0x8300}},
      {"Alt-;", "\x1b;", {0x2700}},
      {"Alt-Enter", "\x1b\r", {0x1C00}},
      {"Alt-Tab", "\x1b\t", {0xA500}},
      {"Alt-Backspace", "\x1b\x7f", {0x0E00}},
      {"Alt-[ is Esc [ followed by the pause", "\x1b[", {0x1A00}},
      {"Alt-Shift-O is Esc O followed by the pause", "\x1bO", {0x1800}},
      {"Esc, then Alt-Q", "\x1b\x1bq", {0x011B, 0x1000}},
      {"Esc, then Ctrl-C", "\x1b\x03", {0x011B, 0x2E03}},
      {"Esc, then a typed accented letter", "\x1b\xc3\xa9", {0x011B, 0x0082}},
  });
}

// One key has up to three spellings, and all must give the same code. Neither numbering is even:
// the VT220 numbers go from 15 for F5 to 17 for F6 and from 21 for F10 to 23 for F11, while the
// BIOS codes jump from 0x4400 to 0x8500 after F10.
TEST(KeyDecoder, FunctionKeysInEveryForm) {
  check_cases({
      {"F1 SS3", "\x1bOP", {0x3B00}},       {"F1 VT220", "\x1b[11~", {0x3B00}},
      {"F1 Linux", "\x1b[[A", {0x3B00}},    {"F2 SS3", "\x1bOQ", {0x3C00}},
      {"F3 SS3", "\x1bOR", {0x3D00}},       {"F3 VT220", "\x1b[13~", {0x3D00}},
      {"F3 Linux", "\x1b[[C", {0x3D00}},    {"F4 SS3", "\x1bOS", {0x3E00}},
      {"F5", "\x1b[15~", {0x3F00}},         {"F5 Linux", "\x1b[[E", {0x3F00}},
      {"F6", "\x1b[17~", {0x4000}},         {"F7", "\x1b[18~", {0x4100}},
      {"F8", "\x1b[19~", {0x4200}},         {"F9", "\x1b[20~", {0x4300}},
      {"F10", "\x1b[21~", {0x4400}},        {"F11", "\x1b[23~", {0x8500}},
      {"F12", "\x1b[24~", {0x8600}},
  });
}

// The xterm modifier parameter is one more than a sum of bits: Shift 1, Alt 2, Ctrl 4, Meta 8. So
// 6 is 1 + 5, Shift with Ctrl, and counts as Ctrl; 7 is 1 + 6, Alt with Ctrl, and counts as Alt; 9
// is Meta alone and also counts as Alt. The rxvt forms put the modifier in the final byte: ^ for
// Ctrl and $ for Shift.
TEST(KeyDecoder, FunctionKeysWithModifiers) {
  check_cases({
      {"Alt-F1 xterm", "\x1b[1;3P", {0x6800}},
      {"Alt-F1 as Esc-prefixed SS3", "\x1b\x1bOP", {0x6800}},
      {"Alt-F1 as Esc-prefixed VT220", "\x1b\x1b[11~", {0x6800}},
      {"Alt-F1 with Meta bit", "\x1b[1;9P", {0x6800}},
      {"Alt-F1 old xterm SS3 with modifier", "\x1bO3P", {0x6800}},
      {"Alt-F3", "\x1b[1;3R", {0x6A00}},
      {"Alt-F10", "\x1b[21;3~", {0x7100}},
      {"Alt-F12", "\x1b[24;3~", {0x8C00}},
      {"Shift-F1", "\x1b[1;2P", {0x5400}},
      {"Shift-F10", "\x1b[21;2~", {0x5D00}},
      {"Ctrl-F1", "\x1b[1;5P", {0x5E00}},
      {"Ctrl-F10", "\x1b[21;5~", {0x6700}},
      {"Ctrl-Shift-F2 is Ctrl-F2", "\x1b[1;6Q", {0x5F00}},
      {"Ctrl-Alt-F1 is Alt-F1", "\x1b[1;7P", {0x6800}},
      {"rxvt Ctrl-F1", "\x1b[11^", {0x5E00}},
      {"rxvt Shift-F1", "\x1b[11$", {0x5400}},
      {"Shift-F11", "\x1b[23;2~", {0x8700}},
      {"Ctrl-F12", "\x1b[24;5~", {0x8A00}},
  });
}

// Shift leaves the cursor keys unchanged, while Ctrl and Alt give codes that follow no simple
// offset: Ctrl-Left is 0x7300, Ctrl-End 0x7500, Ctrl-Home 0x7700. The rxvt forms use a lower-case
// final letter, with Ctrl after Esc O and Shift after Esc [.
TEST(KeyDecoder, CursorAndEditingKeys) {
  check_cases({
      {"Up CSI", "\x1b[A", {0x4800}},      {"Up SS3", "\x1bOA", {0x4800}},
      {"Down CSI", "\x1b[B", {0x5000}},    {"Down SS3", "\x1bOB", {0x5000}},
      {"Right CSI", "\x1b[C", {0x4D00}},   {"Right SS3", "\x1bOC", {0x4D00}},
      {"Left CSI", "\x1b[D", {0x4B00}},    {"Left SS3", "\x1bOD", {0x4B00}},
      {"Home CSI H", "\x1b[H", {0x4700}},  {"Home SS3", "\x1bOH", {0x4700}},
      {"Home VT220", "\x1b[1~", {0x4700}}, {"Home rxvt", "\x1b[7~", {0x4700}},
      {"End CSI F", "\x1b[F", {0x4F00}},   {"End SS3", "\x1bOF", {0x4F00}},
      {"End VT220", "\x1b[4~", {0x4F00}},  {"End rxvt", "\x1b[8~", {0x4F00}},
      {"PgUp", "\x1b[5~", {0x4900}},       {"PgDn", "\x1b[6~", {0x5100}},
      {"Ins", "\x1b[2~", {0x5200}},        {"Del", "\x1b[3~", {0x5300}},
      {"keypad 5", "\x1b[E", {0x4C00}},
      {"Shift-Up is Up", "\x1b[1;2A", {0x4800}},
      {"Ctrl-Left", "\x1b[1;5D", {0x7300}},
      {"Ctrl-Right", "\x1b[1;5C", {0x7400}},
      {"Ctrl-Home", "\x1b[1;5H", {0x7700}},
      {"Ctrl-End", "\x1b[1;5F", {0x7500}},
      {"Ctrl-PgUp", "\x1b[5;5~", {0x8400}},
      {"Ctrl-PgDn", "\x1b[6;5~", {0x7600}},
      {"Ctrl-Del", "\x1b[3;5~", {0x9300}},
      {"Alt-Up", "\x1b[1;3A", {0x9800}},
      {"Alt-Up, rxvt Esc prefix", "\x1b\x1b[A", {0x9800}},
      {"Alt-Del", "\x1b[3;3~", {0xA300}},
      {"rxvt Ctrl-Up", "\x1bOa", {0x8D00}},
      {"rxvt Shift-Down is Down", "\x1b[b", {0x5000}},
      {"Shift-Tab", "\x1b[Z", {0x0F00}},
  });
}

// The two reports order their numbers differently: "13;5u" is code point then modifier, "27;5;13~"
// is a fixed 27, modifier, then code point. Both mean Ctrl-Enter. The ":3" after a modifier marks
// a key release, which must yield an empty list and not a refusal, or each key press would also
// produce an error.
TEST(KeyDecoder, EnterTabAndLettersReportedWithModifiers) {
  check_cases({
      {"Ctrl-Enter CSI u", "\x1b[13;5u", {0x1C0A}},
      {"Ctrl-Enter modifyOtherKeys", "\x1b[27;5;13~", {0x1C0A}},
      {"Shift-Enter is Enter", "\x1b[27;2;13~", {0x1C0D}},
      {"Alt-Enter CSI u", "\x1b[13;3u", {0x1C00}},
      {"keypad Enter", "\x1bOM", {0x1C0D}},
      {"Ctrl keypad Enter", "\x1bO5M", {0x1C0A}},
      {"Ctrl-Tab", "\x1b[27;5;9~", {0x9400}},
      {"Esc CSI u", "\x1b[27u", {0x011B}},
      {"Ctrl-C CSI u", "\x1b[99;5u", {0x2E03}},
      {"Alt-A CSI u", "\x1b[97;3u", {0x1E00}},
      {"Shift-A CSI u", "\x1b[97;2u", {0x1E41}},
      {"key release is no key", "\x1b[97;1:3u", {}},
      {"Ctrl-1 has no BIOS code", "\x1b[49;5u", {REFUSED}},
      {"é by code point", "\x1b[233u", {0x0082}},
      {"keypad 7, application mode", "\x1bOw", {0x4737}},
      {"keypad 0, application mode", "\x1bOp", {0x5230}},
  });
}

// Typed characters outside ASCII have scan code 0 and the CP437 byte below it. The musical note is
// glyph 0x0D in CP437, so it is refused rather than passed on as 0x000D. Broken input is refused
// in units: 0xC0 can't start a character, so it and the byte after it are refused singly, while E0
// 80 AF is collected as three bytes and refused once. An ASCII byte that interrupts a character
// survives as its own key.
TEST(KeyDecoder, TypedUtf8BecomesCp437) {
  check_cases({
      {"e acute", "\xc3\xa9", {0x0082}},
      {"u diaeresis", "\xc3\xbc", {0x0081}},
      {"n tilde", "\xc3\xb1", {0x00A4}},
      {"sharp s", "\xc3\x9f", {0x00E1}},
      {"one half", "\xc2\xbd", {0x00AB}},
      {"light shade", "\xe2\x96\x91", {0x00B0}},
      {"e acute then a", "\xc3\xa9" "a", {0x0082, 0x1E61}},
      {"euro sign: CP437 lacks it", "\xe2\x82\xac", {REFUSED}},
      {"emoji", "\xf0\x9f\x98\x80", {REFUSED}},
      {"smiling face: the glyph of a control byte is not typed", "\xe2\x98\xba", {REFUSED}},
      {"note: would pose as CR", "\xe2\x99\xaa", {REFUSED}},
      {"stray continuation byte", "\x80", {REFUSED}},
      {"invalid lead byte", "\xff", {REFUSED}},
      {"overlong slash", "\xc0\xaf", {REFUSED, REFUSED}},
      {"overlong 3-byte", "\xe0\x80\xaf", {REFUSED}},
      {"surrogate", "\xed\xa0\x80", {REFUSED}},
      {"lead byte then ASCII", "\xc3(", {REFUSED, 0x0A28}},
      {"lead byte cut off by the pause", "\xc3", {REFUSED}},
  });
}

// A sequence is swallowed up to its end and refused once, so that its tail is never taken for
// typed text. A byte that can't belong to it ends it early and is then decoded itself: "Esc [ 1 2
// CR" gives a refusal and Enter. A bare Esc [ or Esc O is not refused when interrupted, since it
// is also a valid Alt key.
TEST(KeyDecoder, BrokenAndUnknownSequencesAreRefusedWhole) {
  // 103 bytes in all. The a that follows in the case shows that the decoder is back in its normal
  // state afterwards.
  const std::string long_sequence = "\x1b[" + std::string(100, '1') + "~";
  check_cases({
      {"unknown VT220 number", "\x1b[99~", {REFUSED}},
      {"unknown final", "\x1b[1;3X", {REFUSED}},
      {"device attributes report", "\x1b[?1;2c", {REFUSED}},
      {"X10 mouse introducer", "\x1b[M", {REFUSED}},
      {"very long sequence, then a key", long_sequence + "a", {REFUSED, 0x1E61}},
      {"cut off by CR", "\x1b[12\r", {REFUSED, 0x1C0D}},
      {"cut off by the pause", "\x1b[1;", {REFUSED}},
      {"Alt-[ then Up", "\x1b[\x1b[A", {0x1A00, 0x4800}},
      {"Linux prefix then the pause: Alt-[ and [", "\x1b[[", {0x1A00, 0x1A5B}},
      {"Linux prefix, unknown letter", "\x1b[[Z", {REFUSED}},
      {"SS3 then CR: Alt-O, Enter", "\x1bO\r", {0x1800, 0x1C0D}},
      {"DEL inside a sequence", "\x1b[2\x7f", {REFUSED, 0x0E08}},
      {"non-ASCII inside a sequence", "\x1b[1\xc3\xa9", {REFUSED, 0x0082}},
      {"huge parameter", "\x1b[99999999999999999999;3P", {REFUSED}},
  });
}

TEST(KeyDecoder, EscapeTimeoutTellsEscFromSequences) {
  KeyDecoder decoder;
  // Esc, a pause, then "[A": Esc and two typed characters.
  EXPECT_TRUE(codes(decoder.feed(0x1B)).empty());
  // A held Esc is reported as pending, which tells a caller that a timeout still has something to
  // settle.
  EXPECT_TRUE(decoder.pending());
  EXPECT_EQ(show(codes(decoder.timeout())), show({0x011B}));
  EXPECT_FALSE(decoder.pending());
  // The same decoder is used throughout: after the timeout it must have forgotten the Esc, or "[A"
  // would complete the sequence for Up.
  EXPECT_EQ(show(decode(decoder, "[A")), show({0x1A5B, 0x1E41}));
  // The same bytes without the pause: Up.
  EXPECT_EQ(show(decode(decoder, "\x1b[A")), show({0x4800}));
  // Nothing held: a pause changes nothing.
  EXPECT_TRUE(decoder.timeout().empty());
}

TEST(KeyDecoder, SequencesAndCharactersSplitAcrossFeedsWaitForTheirEnd) {
  const std::vector<std::pair<std::string, std::uint32_t>> cases = {
      {"\x1b[21;3~", 0x7100}, {"\x1b[[B", 0x3C00}, {"\x1b\x1bOP", 0x6800},
      {"\xe2\x96\x91", 0x00B0}, {"\x1b[27;5;13~", 0x1C0A},
  };
  // Unlike decode(), this looks at the result of every single feed and never calls timeout(), so a
  // complete sequence must settle by itself.
  for (const auto& [bytes, code] : cases) {
    KeyDecoder decoder;
    // Stops before the last byte. Writing i + 1 on the left avoids subtracting from an unsigned
    // size.
    for (std::size_t i = 0; i + 1 < bytes.size(); ++i) {
      EXPECT_TRUE(decoder.feed(static_cast<unsigned char>(bytes[i])).empty()) << show({code}) << " at " << i;
      EXPECT_TRUE(decoder.pending());
    }
    EXPECT_EQ(show(codes(decoder.feed(static_cast<unsigned char>(bytes.back())))), show({code}));
    EXPECT_FALSE(decoder.pending());
  }
}

TEST(KeyDecoder, TerminalKeyStringsComeFirst) {
  // SCO's F1 is CSI M, unknown to the common table; a terminal may also claim a common
  // string for another key. The Linux console's Shift-Tab is Esc Tab, which is Alt-Tab
  // elsewhere. Strings without Esc are left out, so a DEL stays Backspace; "Esc Esc"
  // stays two Esc keys.
  const std::vector<KeySequence> terminal = {
      {"\x1b[M", TermKey::F1, 0},
      {"\x1b[1~", TermKey::F9, 0},
      {"\x1b\t", TermKey::TAB, MOD_SHIFT},
      {"\x7f", TermKey::DEL, 0},
      {"\x1b\x1b", TermKey::F2, 0},
  };
  KeyDecoder decoder(terminal);
  EXPECT_EQ(show(decode(decoder, "\x1b[M")), show({0x3B00}));
  // The common table reads this string as Home, 0x4700; the terminal's own entry wins and gives
  // F9.
  EXPECT_EQ(show(decode(decoder, "\x1b[1~")), show({0x4300}));
  EXPECT_EQ(show(decode(decoder, "\x1b\t")), show({0x0F00}));
  // Had the entry been taken, this would be Del, 0x5300.
  EXPECT_EQ(show(decode(decoder, "\x7f")), show({0x0E08}));
  EXPECT_EQ(show(decode(decoder, "\x1b\x1b")), show({0x011B, 0x011B}));
  EXPECT_EQ(show(decode(decoder, "\x1b[4~")), show({0x4F00}));  // the common table still serves
  EXPECT_EQ(show(decode(decoder, "\x1bq")), show({0x1000}));     // and Alt with the rest
  EXPECT_EQ(show(decode("\x1b\t")), show({0xA500}));            // without the entry: Alt-Tab
}

// Calls the table directly, which also covers keys that no byte case here reaches, such as
// Ctrl-Backspace. With several modifiers the strongest decides: F1 with all three is 0x6800, the
// same as Alt-F1.
TEST(KeyDecoder, BiosTableGivesAltBeforeCtrlBeforeShift) {
  EXPECT_EQ(bios_key(TermKey::F1, 0).code, 0x3B00);
  EXPECT_EQ(bios_key(TermKey::F1, MOD_SHIFT | MOD_CTRL).code, 0x5E00);
  EXPECT_EQ(bios_key(TermKey::F1, MOD_SHIFT | MOD_CTRL | MOD_ALT).code, 0x6800);
  EXPECT_EQ(bios_key(TermKey::F10, MOD_ALT).code, 0x7100);
  EXPECT_EQ(bios_key(TermKey::BACKSPACE, MOD_CTRL).code, 0x0E7F);
  EXPECT_EQ(bios_key(TermKey::ESCAPE, MOD_ALT).code, 0x0100);
}

// Any byte stream: no crash, every key a real code, and after a pause nothing is held.
TEST(KeyDecoder, RandomBytesNeverBreakTheDecoder) {
  // A fixed seed makes every run identical, so a failure can be repeated. The unsigned arithmetic
  // wraps modulo 2^32 by definition.
  std::uint32_t state = 12345;
  const auto next = [&] {
    state = state * 1103515245u + 12345u;
    // Bits 16 to 23 are used because the lowest bits of such a generator repeat after very short
    // cycles.
    return static_cast<unsigned char>(state >> 16);
  };
  // Bytes weighted towards the ones that start or continue sequences.
  const std::string alphabet = "\x1b\x1b\x1b[[O;;~123579u\r\x7f\xc3\xe2\x82\xa9\x80\xff aA?$^@";
  // One decoder serves all rounds, so leftovers of one round meet the bytes of the next.
  KeyDecoder decoder;
  for (int round = 0; round < 2000; ++round) {
    const int length = 1 + next() % 24;
    for (int i = 0; i < length; ++i) {
      // About a third of the bytes are drawn from all 256 values, the rest from the alphabet,
      // where repeating Esc, [ and ; makes them likelier.
      const unsigned char b = next() % 3 == 0 ? next() : static_cast<unsigned char>(alphabet[next() % alphabet.size()]);
      for (const DecodedKey& k : decoder.feed(b)) EXPECT_TRUE(k.refused || !k.key.is_none());
    }
    // Only about half the rounds end with a pause; the others leave an unfinished sequence to run
    // on into the next round.
    if (next() % 2 == 0) {
      for (const DecodedKey& k : decoder.timeout()) EXPECT_TRUE(k.refused || !k.key.is_none());
      EXPECT_FALSE(decoder.pending());
    }
  }
}

}  // namespace
}  // namespace quilmar::screen
