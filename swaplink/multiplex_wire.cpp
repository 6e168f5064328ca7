// Encoding and checked decoding of the swapper's request and reply frames.
#include "swaplink/multiplex_wire.h"

#include <algorithm>
#include <array>

namespace quilmar::swaplink {

namespace {

constexpr std::array<std::uint8_t, 4> REQUEST_MAGIC{'Q', 'M', 'X', '1'};
constexpr std::array<std::uint8_t, 4> REPLY_MAGIC{'Q', 'M', 'R', '1'};
constexpr std::size_t REGISTERS_AT = 8;

// Appends little-endian values and byte runs to a frame.
class FrameWriter {
 public:
  void bytes(std::span<const std::uint8_t> data) { out_.insert(out_.end(), data.begin(), data.end()); }
  void text(const std::string& s) { out_.insert(out_.end(), s.begin(), s.end()); }
  void byte(std::size_t value) { out_.push_back(static_cast<std::uint8_t>(value)); }
  void word(std::size_t value) {
    byte(value & 0xFF);
    byte((value >> 8) & 0xFF);
  }
  void registers(const Registers& regs) {
    for (std::uint16_t r : {regs.ax, regs.bx, regs.cx, regs.dx, regs.si, regs.di}) word(r);
  }
  std::vector<std::uint8_t> take() { return std::move(out_); }

 private:
  std::vector<std::uint8_t> out_;
};

std::uint16_t word_at(std::span<const std::uint8_t> frame, std::size_t at) {
  return static_cast<std::uint16_t>(frame[at] | (frame[at + 1] << 8));
}

Registers registers_at(std::span<const std::uint8_t> frame) {
  Registers regs;
  regs.ax = word_at(frame, REGISTERS_AT);
  regs.bx = word_at(frame, REGISTERS_AT + 2);
  regs.cx = word_at(frame, REGISTERS_AT + 4);
  regs.dx = word_at(frame, REGISTERS_AT + 6);
  regs.si = word_at(frame, REGISTERS_AT + 8);
  regs.di = word_at(frame, REGISTERS_AT + 10);
  return regs;
}

bool has_magic(std::span<const std::uint8_t> frame, const std::array<std::uint8_t, 4>& magic) {
  return std::equal(magic.begin(), magic.end(), frame.begin());
}

bool known_kind(std::uint8_t kind) {
  return kind == static_cast<std::uint8_t>(WireKind::CALL) || kind == static_cast<std::uint8_t>(WireKind::POPUP) ||
         kind == static_cast<std::uint8_t>(WireKind::REMOVE) || kind == static_cast<std::uint8_t>(WireKind::CURSOR_WORD);
}

bool known_status(std::uint8_t status) {
  return status == static_cast<std::uint8_t>(WireStatus::ANSWERED) ||
         status == static_cast<std::uint8_t>(WireStatus::REFUSED);
}

}  // namespace

const char* wire_error_name(int code) {
  switch (code) {
    case WIRE_OK: return "ok";
    case WIRE_SHORT: return "frame shorter than its head";
    case WIRE_BAD_MAGIC: return "not a swapper frame";
    case WIRE_BAD_KIND: return "unknown kind";
    case WIRE_TOO_LONG: return "a length over its limit";
    case WIRE_SIZE_MISMATCH: return "frame size differs from its lengths";
    case WIRE_BAD_RESERVED: return "reserved byte set";
    default: return "unknown error";
  }
}

std::optional<std::vector<std::uint8_t>> encode_request(const WireRequest& request) {
  if (request.origin.size() > WIRE_ORIGIN_LIMIT || request.client.size() > WIRE_CLIENT_LIMIT ||
      request.ds_si.size() > WIRE_BUFFER_LIMIT || request.es_di.size() > WIRE_BUFFER_LIMIT) {
    return std::nullopt;
  }
  FrameWriter out;
  out.bytes(REQUEST_MAGIC);
  out.byte(static_cast<std::uint8_t>(request.kind));
  out.byte(request.origin.size());
  out.byte(request.client.size());
  out.byte(0);
  out.registers(request.regs);
  out.word(request.ds_si.size());
  out.word(request.es_di.size());
  out.text(request.origin);
  out.text(request.client);
  out.bytes(request.ds_si);
  out.bytes(request.es_di);
  return out.take();
}

std::optional<std::vector<std::uint8_t>> encode_reply(const WireReply& reply) {
  if (reply.es_di.size() > WIRE_BUFFER_LIMIT) return std::nullopt;
  FrameWriter out;
  out.bytes(REPLY_MAGIC);
  out.byte(static_cast<std::uint8_t>(reply.status));
  out.byte(0);
  out.byte(0);
  out.byte(0);
  out.registers(reply.regs);
  out.word(reply.es_di.size());
  out.bytes(reply.es_di);
  return out.take();
}

int decode_request(std::span<const std::uint8_t> frame, WireRequest& request) {
  if (frame.size() < WIRE_REQUEST_HEAD) return WIRE_SHORT;
  if (!has_magic(frame, REQUEST_MAGIC)) return WIRE_BAD_MAGIC;
  if (!known_kind(frame[4])) return WIRE_BAD_KIND;
  if (frame[7] != 0) return WIRE_BAD_RESERVED;
  const std::size_t origin = frame[5];
  const std::size_t client = frame[6];
  const std::size_t ds_si = word_at(frame, 20);
  const std::size_t es_di = word_at(frame, 22);
  if (origin > WIRE_ORIGIN_LIMIT || client > WIRE_CLIENT_LIMIT || ds_si > WIRE_BUFFER_LIMIT ||
      es_di > WIRE_BUFFER_LIMIT) {
    return WIRE_TOO_LONG;
  }
  if (frame.size() != WIRE_REQUEST_HEAD + origin + client + ds_si + es_di) return WIRE_SIZE_MISMATCH;

  auto at = frame.begin() + WIRE_REQUEST_HEAD;
  auto take = [&at](std::size_t n) {
    auto from = at;
    at += static_cast<std::ptrdiff_t>(n);
    return std::span<const std::uint8_t>(from, at);
  };
  WireRequest decoded;
  decoded.kind = static_cast<WireKind>(frame[4]);
  decoded.regs = registers_at(frame);
  const auto origin_bytes = take(origin);
  const auto client_bytes = take(client);
  const auto ds_si_bytes = take(ds_si);
  const auto es_di_bytes = take(es_di);
  decoded.origin.assign(origin_bytes.begin(), origin_bytes.end());
  decoded.client.assign(client_bytes.begin(), client_bytes.end());
  decoded.ds_si.assign(ds_si_bytes.begin(), ds_si_bytes.end());
  decoded.es_di.assign(es_di_bytes.begin(), es_di_bytes.end());
  request = std::move(decoded);
  return WIRE_OK;
}

int decode_reply(std::span<const std::uint8_t> frame, WireReply& reply) {
  if (frame.size() < WIRE_REPLY_HEAD) return WIRE_SHORT;
  if (!has_magic(frame, REPLY_MAGIC)) return WIRE_BAD_MAGIC;
  if (!known_status(frame[4])) return WIRE_BAD_KIND;
  if (frame[5] != 0 || frame[6] != 0 || frame[7] != 0) return WIRE_BAD_RESERVED;
  const std::size_t es_di = word_at(frame, 20);
  if (es_di > WIRE_BUFFER_LIMIT) return WIRE_TOO_LONG;
  if (frame.size() != WIRE_REPLY_HEAD + es_di) return WIRE_SIZE_MISMATCH;
  WireReply decoded;
  decoded.status = static_cast<WireStatus>(frame[4]);
  decoded.regs = registers_at(frame);
  decoded.es_di.assign(frame.begin() + WIRE_REPLY_HEAD, frame.end());
  reply = std::move(decoded);
  return WIRE_OK;
}

WireRequest call_request(const Registers& regs, std::span<const std::uint8_t> ds_si,
                         std::span<const std::uint8_t> es_di, std::string origin) {
  WireRequest request;
  request.kind = WireKind::CALL;
  request.origin = std::move(origin);
  request.regs = regs;
  request.ds_si.assign(ds_si.begin(), ds_si.end());
  request.es_di.assign(es_di.begin(), es_di.end());
  return request;
}

bool apply_reply(const WireReply& reply, Registers& regs, std::span<std::uint8_t> es_di) {
  if (reply.status != WireStatus::ANSWERED || reply.es_di.size() != es_di.size()) return false;
  regs = reply.regs;
  std::copy(reply.es_di.begin(), reply.es_di.end(), es_di.begin());
  return true;
}

}  // namespace quilmar::swaplink
