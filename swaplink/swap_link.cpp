// The INT 2Fh calls of both programs to the resident swapper, built register by
// register over a Multiplex transport.
#include "swaplink/swap_link.h"

#include <algorithm>
#include <array>

namespace quilmar::swaplink {

namespace {

// Every request is a register set and a buffer handed to the Multiplex, and replies come back
// through the same registers and buffer. swap_startup_call asks whether SWAP is there and fills a
// HostLink, which the insert and exit calls then read to decide whether and what to type. The
// keystroke table supplies both the text and the typing parameter for a word-processor number. No
// state is kept here between calls, so the caller must hold on to the handle and the HostLink.
struct Keystrokes {
  std::string_view text;
  std::uint16_t parameter;
};

constexpr std::string_view SIXTEEN_BLANKS = "                ";
constexpr std::string_view EXIT_ESC{"exit\r\x1B", 6};

// Indexed by the word-processor number SWAP reports; the map has 16 places, of which
// the first eight are filled.
constexpr std::array<Keystrokes, 16> KEYSTROKE_MAP{{
    {SIXTEEN_BLANKS, 0x0102},
    {EXIT_ESC, 0x0102},
    {"exit\r", 0x0102},
    {"exit\r", 0x0102},
    {" ", 0x0102},
    {"exit\r", 0x0102},
    {SIXTEEN_BLANKS, 0x0102},
    {SIXTEEN_BLANKS, 0x0000},
}};

// Places 8 to 15 hold an empty text and parameter 0, so this bound gives the same answers as
// reading them would; raise it when filling another place.
constexpr std::size_t FILLED_KEYSTROKES = 8;

const Keystrokes* keystrokes_of(int word_processor) {
  // The negative test must come first: -1, the number of a HostLink that never got a reply, would
  // otherwise turn into a huge index.
  if (word_processor < 0 || static_cast<std::size_t>(word_processor) >= FILLED_KEYSTROKES) return nullptr;
  return &KEYSTROKE_MAP[static_cast<std::size_t>(word_processor)];
}

// Hands a command buffer over with the given registers: AX, BX and DI are set here, CX
// (and anything else) stays as the caller left it.
void send_buffer(platform::Multiplex& multiplex, platform::Registers& regs, std::span<std::uint8_t> buffer) {
  regs.ax = SWAP_FUNCTION;
  regs.bx = SWAP_COMMAND;
  regs.di = 0;
  multiplex.call(regs, {}, buffer);
}

// One command in quilmar's 40-byte buffer; returns the two reply bytes.
std::array<std::uint8_t, 2> send_command(platform::Multiplex& multiplex, platform::Registers& regs,
                                         std::uint8_t command, std::uint8_t parameter) {
  // Zero-filled, so every byte after the command and its parameter goes out as 0.
  std::array<std::uint8_t, COMMAND_BUFFER_SIZE> buffer{};
  buffer[0] = command;
  buffer[1] = parameter;
  send_buffer(multiplex, regs, buffer);
  // The reply overwrites the request in place. If the call leaves the buffer alone, the request
  // itself comes back: for the status query that is 0Fh, whose bit 4 is clear, which reads as no
  // host.
  return {buffer[0], buffer[1]};
}

platform::Registers installation_check(platform::Multiplex& multiplex) {
  // One byte longer than the name, so the zero fill leaves the terminator that the check needs.
  std::array<std::uint8_t, SWAP_IDENTIFICATION.size() + 1> identification{};
  std::copy(SWAP_IDENTIFICATION.begin(), SWAP_IDENTIFICATION.end(), identification.begin());
  platform::Registers regs;
  regs.ax = SWAP_FUNCTION;
  regs.bx = SWAP_CHECK;
  regs.cx = 0;
  regs.si = 0;
  multiplex.call(regs, identification, {});
  return regs;
}

}  // namespace

std::string_view keystroke_text(int word_processor) {
  const Keystrokes* keys = keystrokes_of(word_processor);
  // The view refers to a string literal, so it stays valid for the whole run.
  return keys ? keys->text : std::string_view{};
}

std::uint16_t typing_parameter(int word_processor) {
  const Keystrokes* keys = keystrokes_of(word_processor);
  return keys ? keys->parameter : 0;
}

HostLink swap_startup_call(platform::Multiplex& multiplex, bool insert_mode) {
  HostLink link;
  platform::Registers regs = installation_check(multiplex);
  // Both cases return the untouched link, whose handle of -1 turns swap_end_call and
  // swap_exit_keystrokes into no-ops.
  if (regs.ax != SWAP_RESIDENT || regs.cx >= 2) return link;
  link.swap_handle = static_cast<std::int16_t>(regs.cx);

  const auto reply = send_command(multiplex, regs, SWAP_STATUS_QUERY, SWAP_QUERY_PARAMETER);
  const bool host = (reply[0] & SWAP_HOST_BIT) != 0;
  // A first reply byte of 13h means a host in mode 3. Insert mode counts as having a host even
  // when bit 4 is clear, so later calls still add keystrokes.
  if (host || insert_mode) {
    link.host_present = true;
    link.word_processor = reply[1];
    link.host_mode = static_cast<std::int16_t>(reply[0] & SWAP_MODE_MASK);
    if (!host) return link;
  }
  if (host) send_command(multiplex, regs, SWAP_HOST_CLAIM, SWAP_QUERY_PARAMETER);
  send_command(multiplex, regs, SWAP_STARTED, 0x00);
  return link;
}

std::string insertion_text(const HostLink& link, std::string_view translation) {
  std::string text;
  if (link.host_present && link.host_mode != HOST_MODE_PLAIN) text = keystroke_text(link.word_processor);
  text += translation;
  // The cut falls on the end of the translation, not on the keystrokes: "exit\r" plus 125
  // characters makes 130, and the last 3 are dropped.
  if (text.size() > TEXT_LENGTH_LIMIT) text.resize(TEXT_LENGTH_LIMIT);
  return text;
}

void swap_type_text(platform::Multiplex& multiplex, std::int16_t swap_handle, std::uint16_t parameter,
                    std::string_view text) {
  std::array<std::uint8_t, TEXT_BUFFER_SIZE> buffer{};
  // At most 127 of the 160 zeroed bytes are filled, so a terminating zero always follows the text.
  const std::size_t length = std::min(text.size(), TEXT_LENGTH_LIMIT);
  std::copy_n(text.begin(), length, buffer.begin());
  platform::Registers regs;
  regs.ax = SWAP_FUNCTION;
  regs.bx = SWAP_TYPE_TEXT;
  regs.cx = static_cast<std::uint16_t>(swap_handle);
  regs.dx = parameter;
  regs.si = static_cast<std::uint16_t>(length);
  regs.di = 0;
  multiplex.call(regs, {}, buffer);
}

void swap_insert_text(platform::Multiplex& multiplex, const HostLink& link, std::string_view translation) {
  // The parameter depends on the number alone, so it is sent even when insertion_text adds no
  // keystrokes.
  swap_type_text(multiplex, link.swap_handle, typing_parameter(link.word_processor),
                 insertion_text(link, translation));
}

void swap_end_call(platform::Multiplex& multiplex, std::int16_t swap_handle) {
  if (swap_handle == -1) return;
  platform::Registers regs;
  regs.cx = static_cast<std::uint16_t>(swap_handle);
  send_command(multiplex, regs, SWAP_END, 0x00);
}

bool exit_keystrokes_due(const HostLink& link, bool inserted) {
  return link.swap_handle != -1 && !inserted && link.host_present && link.host_mode != HOST_MODE_PLAIN &&
         !keystroke_text(link.word_processor).empty();
}

void swap_exit_keystrokes(platform::Multiplex& multiplex, const HostLink& link, bool inserted) {
  if (!exit_keystrokes_due(link, inserted)) return;
  swap_type_text(multiplex, link.swap_handle, typing_parameter(link.word_processor),
                 keystroke_text(link.word_processor));
}

SwapResidence check_swap_resident(platform::Multiplex& multiplex) {
  const platform::Registers regs = installation_check(multiplex);
  // Unlike swap_startup_call, this sets no upper limit on the handle: CX = 5 gives {1, 5} here but
  // counts as absent there.
  if (regs.ax != SWAP_RESIDENT) return {0, -1};
  return {1, static_cast<std::int16_t>(regs.cx)};
}

void swap_send_settings(platform::Multiplex& multiplex, std::int16_t swap_handle,
                        std::span<const std::uint8_t> record) {
  std::array<std::uint8_t, SETTINGS_RECORD_SIZE> buffer{};
  // The copy gives the transport a writable buffer while the caller's record stays unchanged. Byte
  // 0 must already hold the command, since nothing here sets it.
  std::copy_n(record.begin(), std::min(record.size(), buffer.size()), buffer.begin());
  platform::Registers regs;
  regs.cx = static_cast<std::uint16_t>(swap_handle);
  send_buffer(multiplex, regs, buffer);
}

}  // namespace quilmar::swaplink
