// Reading and writing Content-Length frames.
#include "lsp/content_framing.h"

#include <algorithm>
#include <charconv>

#include "text/charmap.h"

namespace quilmar::lsp {
namespace {

constexpr std::string_view HEADER_END = "\r\n\r\n";

Frame fault(Frame::Kind kind, std::string problem) {
  Frame frame;
  frame.kind = kind;
  frame.problem = std::move(problem);
  return frame;
}

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// The Content-Length of a header block (without its blank line), or the problem.
struct HeaderLength {
  std::optional<std::size_t> length;
  std::string problem;
};

HeaderLength content_length(std::string_view header) {
  HeaderLength result;
  while (!header.empty()) {
    const std::size_t end = header.find("\r\n");
    const std::string_view line = header.substr(0, end);
    header = end == std::string_view::npos ? std::string_view{} : header.substr(end + 2);
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos) return {std::nullopt, "a header line without a colon"};
    if (!text::equal_ignoring_ascii_case(trimmed(line.substr(0, colon)), "Content-Length")) continue;
    const std::string_view value = trimmed(line.substr(colon + 1));
    std::size_t length = 0;
    const auto [ptr, error] = std::from_chars(value.data(), value.data() + value.size(), length);
    if (value.empty() || error != std::errc{} || ptr != value.data() + value.size())
      return {std::nullopt, "Content-Length is not a number"};
    if (result.length && *result.length != length) return {std::nullopt, "two different Content-Length lines"};
    result.length = length;
  }
  if (!result.length) result.problem = "a header without Content-Length";
  return result;
}

}  // namespace

void MessageReader::feed(std::string_view bytes) {
  // Bytes of an oversize body are dropped as they come.
  if (skipping_ > 0 && start_ == buffer_.size()) {
    const std::size_t dropped = std::min(skipping_, bytes.size());
    skipping_ -= dropped;
    bytes.remove_prefix(dropped);
  }
  if (start_ > 0 && start_ >= buffer_.size() / 2) {
    buffer_.erase(0, start_);
    start_ = 0;
  }
  buffer_.append(bytes);
}

void MessageReader::consume(std::size_t count) { start_ += count; }

std::optional<Frame> MessageReader::next() {
  if (skipping_ > 0) {
    const std::size_t dropped = std::min(skipping_, buffer_.size() - start_);
    skipping_ -= dropped;
    consume(dropped);
    if (skipping_ > 0) return std::nullopt;
  }
  if (body_length_) {
    if (buffer_.size() - start_ < *body_length_) return std::nullopt;
    Frame frame;
    frame.body = buffer_.substr(start_, *body_length_);
    consume(*body_length_);
    body_length_.reset();
    return frame;
  }
  std::optional<Frame> header = read_header();
  if (header || !body_length_) return header;
  return next();
}

std::optional<Frame> MessageReader::read_header() {
  // Line ends left between messages by lenient writers are passed over.
  while (start_ < buffer_.size() && (buffer_[start_] == '\r' || buffer_[start_] == '\n')) {
    if (buffer_[start_] == '\r' && start_ + 1 == buffer_.size()) return std::nullopt;
    if (buffer_.compare(start_, HEADER_END.size(), HEADER_END) == 0) break;
    consume(1);
  }
  const std::size_t end = buffer_.find(HEADER_END, start_);
  if (end == std::string::npos) {
    if (buffer_.size() - start_ <= MAX_HEADER_BYTES) return std::nullopt;
    consume(buffer_.size() - start_);
    return fault(Frame::Kind::bad_header, "a header longer than " + std::to_string(MAX_HEADER_BYTES) + " bytes");
  }
  const std::string_view header = std::string_view(buffer_).substr(start_, end - start_);
  if (header.size() > MAX_HEADER_BYTES) {
    consume(end + HEADER_END.size() - start_);
    return fault(Frame::Kind::bad_header, "a header longer than " + std::to_string(MAX_HEADER_BYTES) + " bytes");
  }
  const HeaderLength length = content_length(header);
  consume(end + HEADER_END.size() - start_);
  if (!length.length) return fault(Frame::Kind::bad_header, length.problem);
  if (*length.length > MAX_CONTENT_LENGTH) {
    skipping_ = *length.length;
    return fault(Frame::Kind::too_large, "a message of " + std::to_string(*length.length) +
                                             " bytes, over the limit of " + std::to_string(MAX_CONTENT_LENGTH));
  }
  body_length_ = *length.length;
  return std::nullopt;
}

std::string framed(std::string_view body) {
  std::string message = "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n";
  message.append(body);
  return message;
}

}  // namespace quilmar::lsp
