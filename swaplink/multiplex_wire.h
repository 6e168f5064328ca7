// The wire form of a multiplex call between a program and the resident swapper: one
// request record from the program, one reply record back, over a local socket that
// keeps record boundaries (SOCK_SEQPACKET), so one record is exactly one frame.
//
// Request frame, all integers little-endian:
//   offset size
//    0     4   magic "QMX1"
//    4     1   kind: 01h multiplex call, 02h open the look-up popup, 03h remove the swapper,
//              04h the word at the origin pane's cursor
//    5     1   O, length of the origin: the tmux pane the call's typing goes to ("%12"),
//              0..16, empty when the caller was not opened from a pane
//    6     1   C, length of the client: the tmux client a popup opens on, 0..64
//    7     1   reserved, 0
//    8    12   AX BX CX DX SI DI, 16 bits each
//   20     2   A, bytes of the DS:SI buffer, 0..160
//   22     2   B, bytes of the ES:DI buffer, 0..160
//   24     O   origin, then C bytes of client, A bytes of DS:SI, B bytes of ES:DI
// The frame is exactly 24 + O + C + A + B bytes.
//
// Reply frame:
//    0     4   magic "QMR1"
//    4     1   status: 00h answered, 01h refused (the call changes nothing)
//    5     3   reserved, 0
//    8    12   AX BX CX DX SI DI as the swapper returns them
//   20     2   B, bytes of ES:DI, 0..160; an answered call gives back as many as it got
//   22     B   ES:DI as the swapper leaves it; for kind 04h, the word in CP437 (printable
//              characters only, empty when there is none)
// The frame is exactly 22 + B bytes.
//
// Decoding checks every length against its limit and against the bytes that arrived;
// a frame that breaks a rule is refused with one of the WIRE_ codes below, never read
// past its end.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/multiplex.h"

namespace quilmar::swaplink {

using platform::Registers;

inline constexpr std::size_t WIRE_BUFFER_LIMIT = 160;  // the swapper's buffers
inline constexpr std::size_t WIRE_ORIGIN_LIMIT = 16;
inline constexpr std::size_t WIRE_CLIENT_LIMIT = 64;
inline constexpr std::size_t WIRE_REQUEST_HEAD = 24;
inline constexpr std::size_t WIRE_REPLY_HEAD = 22;
inline constexpr std::size_t WIRE_REQUEST_LIMIT =
    WIRE_REQUEST_HEAD + WIRE_ORIGIN_LIMIT + WIRE_CLIENT_LIMIT + 2 * WIRE_BUFFER_LIMIT;
inline constexpr std::size_t WIRE_REPLY_LIMIT = WIRE_REPLY_HEAD + WIRE_BUFFER_LIMIT;

enum class WireKind : std::uint8_t {
  CALL = 0x01,    // a multiplex call: registers and buffers
  POPUP = 0x02,   // open the look-up program over the origin pane, on the client
  REMOVE = 0x03,  // the swapper unbinds its key, removes its socket and ends
  CURSOR_WORD = 0x04,  // the word at the origin pane's cursor, or its selection
};

enum class WireStatus : std::uint8_t {
  ANSWERED = 0x00,
  REFUSED = 0x01,
};

struct WireRequest {
  WireKind kind = WireKind::CALL;
  std::string origin;
  std::string client;
  Registers regs;
  std::vector<std::uint8_t> ds_si;
  std::vector<std::uint8_t> es_di;
};

struct WireReply {
  WireStatus status = WireStatus::REFUSED;
  Registers regs;
  std::vector<std::uint8_t> es_di;
};

// Outcomes of decoding.
inline constexpr int WIRE_OK = 0;
inline constexpr int WIRE_SHORT = 1;          // fewer bytes than the fixed head
inline constexpr int WIRE_BAD_MAGIC = 2;
inline constexpr int WIRE_BAD_KIND = 3;       // a kind or status not listed above
inline constexpr int WIRE_TOO_LONG = 4;       // a length above its limit
inline constexpr int WIRE_SIZE_MISMATCH = 5;  // more or fewer bytes than the lengths say
inline constexpr int WIRE_BAD_RESERVED = 6;   // a reserved byte that is not 0

// A short name of a WIRE_ code for the swapper's log.
const char* wire_error_name(int code);

// The frame of a request or reply; nullopt when a string or buffer is over its limit.
std::optional<std::vector<std::uint8_t>> encode_request(const WireRequest& request);
std::optional<std::vector<std::uint8_t>> encode_reply(const WireReply& reply);

// Reads one frame; returns WIRE_OK and fills the record, or a WIRE_ code and leaves it
// as it was.
int decode_request(std::span<const std::uint8_t> frame, WireRequest& request);
int decode_reply(std::span<const std::uint8_t> frame, WireReply& reply);

// The request of a multiplex call as the caller makes it.
WireRequest call_request(const Registers& regs, std::span<const std::uint8_t> ds_si,
                         std::span<const std::uint8_t> es_di, std::string origin);

// Takes an answered reply into the caller's registers and ES:DI. A refused reply, or one
// whose ES:DI differs in size from the caller's, changes nothing; returns whether it
// was taken.
bool apply_reply(const WireReply& reply, Registers& regs, std::span<std::uint8_t> es_di);

}  // namespace quilmar::swaplink
