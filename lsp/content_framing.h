// The base protocol's framing: each message is a header of "Name: value" lines ended by
// CR LF, a blank line, then exactly Content-Length bytes of JSON.
//
// MessageReader is a pure state machine fed the bytes as they come; it hands out one
// frame at a time. A frame is a message body, or a fault the server answers with a
// JSON-RPC error: a body over MAX_CONTENT_LENGTH (its bytes are skipped as they arrive,
// never held), a header without a usable Content-Length, or a header over
// MAX_HEADER_BYTES (discarded whole). Reading goes on after every fault.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace quilmar::lsp {

inline constexpr std::size_t MAX_CONTENT_LENGTH = std::size_t{8} << 20;  // 8 MiB
inline constexpr std::size_t MAX_HEADER_BYTES = 8192;

struct Frame {
  enum class Kind { message, too_large, bad_header };
  Kind kind = Kind::message;
  std::string body;     // the message's JSON (Kind::message)
  std::string problem;  // what was wrong (the other kinds)
};

class MessageReader {
 public:
  void feed(std::string_view bytes);
  // The next whole frame; nullopt until more bytes are fed.
  std::optional<Frame> next();

 private:
  std::optional<Frame> read_header();
  void consume(std::size_t count);

  std::string buffer_;     // bytes fed and not yet consumed, from start_
  std::size_t start_ = 0;
  std::optional<std::size_t> body_length_;  // set while a body is awaited
  std::size_t skipping_ = 0;                // bytes of an oversize body still to drop
};

// A message body with its header, ready to write.
std::string framed(std::string_view body);

}  // namespace quilmar::lsp
