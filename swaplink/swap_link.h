// The link to SWAP, the resident swapper, through the multiplex interrupt (INT 2Fh,
// AX = 5453h). Both programs use it: quilmar learns at start-up whether a word processor
// brought it up, types the chosen translation into that word processor and hands over
// the keystrokes that lead back to it; swapsetup checks whether SWAP is resident and
// hands a resident copy new settings.
//
// The calls, register by register:
//   installation check  AX 5453h, BX 0000h, CX 0000h, SI 0 with DS:SI at "SWAPXXXX\0";
//                       resident when AX comes back FFFFh, CX then holds the handle.
//   command             AX 5453h, BX 0020h, CX handle, DI 0 with ES:DI at the command
//                       buffer (byte 0 the command, byte 1 its parameter).
//   type text           AX 5453h, BX 0021h, CX handle, DX typing parameter, SI the text's
//                       length (below 128), DI 0 with ES:DI at the text, zero-terminated,
//                       in a 160-byte buffer.
// Offsets are 0 because each buffer is handed over on its own, not as part of a segment.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/multiplex.h"

namespace quilmar::swaplink {

inline constexpr std::uint16_t SWAP_FUNCTION = 0x5453;   // AX of every call
inline constexpr std::uint16_t SWAP_RESIDENT = 0xFFFF;   // AX after a check that found SWAP
inline constexpr std::uint16_t SWAP_CHECK = 0x0000;      // BX: installation check
inline constexpr std::uint16_t SWAP_COMMAND = 0x0020;    // BX: command buffer at ES:DI
inline constexpr std::uint16_t SWAP_TYPE_TEXT = 0x0021;  // BX: text to type at ES:DI
inline constexpr std::string_view SWAP_IDENTIFICATION = "SWAPXXXX";

// Command codes (byte 0 of the command buffer).
inline constexpr std::uint8_t SWAP_STATUS_QUERY = 0x0F;  // parameter 11h; reply in bytes 0, 1
inline constexpr std::uint8_t SWAP_HOST_CLAIM = 0x06;    // parameter 11h; only with a host
inline constexpr std::uint8_t SWAP_SETTINGS = 0x07;      // swapsetup's SettingsRecord
inline constexpr std::uint8_t SWAP_STARTED = 0x08;       // parameter 00h; end of start-up
inline constexpr std::uint8_t SWAP_END = 0x09;           // parameter 00h; quilmar ends
inline constexpr std::uint8_t SWAP_QUERY_PARAMETER = 0x11;

// Status reply byte 0: bit 4 says SWAP has a host application, bits 0-3 its mode.
inline constexpr std::uint8_t SWAP_HOST_BIT = 0x10;
inline constexpr std::uint8_t SWAP_MODE_MASK = 0x0F;
// In host mode 1 the word processor takes the text as it stands: no keystroke text.
inline constexpr std::int16_t HOST_MODE_PLAIN = 1;

inline constexpr std::size_t COMMAND_BUFFER_SIZE = 40;   // quilmar's command buffer
inline constexpr std::size_t TEXT_BUFFER_SIZE = 160;     // type-text buffer with its zero
inline constexpr std::size_t TEXT_LENGTH_LIMIT = 127;    // SI stays below 128
inline constexpr std::size_t SETTINGS_RECORD_SIZE = 160; // swapsetup's command 07h buffer

// The keystrokes that lead from the look-up program back into word processor
// `word_processor` (the number SWAP reports): typed before an inserted translation and
// alone at program end. Numbers 0 to 7 have one; any other number (-1 when SWAP never
// said, or above 7) has none: an empty text.
std::string_view keystroke_text(int word_processor);
// The typing parameter (DX) of the type-text call for that word processor; 0 for the
// numbers without a keystroke text.
std::uint16_t typing_parameter(int word_processor);

// What quilmar learns of SWAP at start-up and its later calls go by (the swapper's
// fields of LookupState).
struct HostLink {
  std::int16_t swap_handle = -1;     // -1: SWAP is absent
  bool host_present = false;         // a word processor brought quilmar up
  std::int16_t host_mode = 0;
  std::int16_t word_processor = -1;  // the number SWAP reports; -1 when it never said
};

// quilmar's start-up call: the installation check, then the status query and the
// commands that follow it. Gives swap_handle (-1 when SWAP is absent or its handle is 2
// or more), host_present, host_mode and word_processor. The sequences:
//   SWAP absent                       check
//   host present (bit 4)              check, 0Fh, 06h, 08h
//   no host, not in insert mode       check, 0Fh, 08h
//   no host, insert mode              check, 0Fh (host facts taken from the reply)
// Each command after the check reuses the registers the previous call returned, setting
// only AX, BX and DI again, so CX carries the handle as SWAP left it.
HostLink swap_startup_call(platform::Multiplex& multiplex, bool insert_mode);

// The text F4 hands over for `translation`: the keystroke text first when a host is
// present and its mode is not 1, cut to TEXT_LENGTH_LIMIT bytes.
std::string insertion_text(const HostLink& link, std::string_view translation);

// Types `translation` into the word processor (with its keystroke text, see above). The
// caller has checked that SWAP is there (swap_handle not -1); SWAP's answer is not looked at.
void swap_insert_text(platform::Multiplex& multiplex, const HostLink& link, std::string_view translation);

// The end call, command 09h with CX = swap_handle; nothing when swap_handle is -1.
void swap_end_call(platform::Multiplex& multiplex, std::int16_t swap_handle);

// The exit keystrokes at process end: the keystroke text of word_processor alone, unless
// swap_handle is -1, a translation was inserted, no host is present, the host mode is 1,
// or the word processor has no keystroke text (nothing to type).
bool exit_keystrokes_due(const HostLink& link, bool inserted);
void swap_exit_keystrokes(platform::Multiplex& multiplex, const HostLink& link, bool inserted);

// One type-text call of `text` (cut to TEXT_LENGTH_LIMIT bytes) with the given handle and
// typing parameter.
void swap_type_text(platform::Multiplex& multiplex, std::int16_t swap_handle, std::uint16_t parameter,
                    std::string_view text);

// swapsetup's installation check: resident when AX comes back FFFFh, the handle then
// being CX as returned, whatever its value.
struct SwapResidence {
  std::int16_t swap_resident = 0;  // 1 or 0
  std::int16_t swap_handle = -1;
};
SwapResidence check_swap_resident(platform::Multiplex& multiplex);

// swapsetup's command 07h: the 160-byte SettingsRecord (byte 0 already 07h) with
// CX = swap_handle. A record shorter than 160 bytes is zero-filled, a longer one cut.
void swap_send_settings(platform::Multiplex& multiplex, std::int16_t swap_handle,
                        std::span<const std::uint8_t> record);

}  // namespace quilmar::swaplink
