// Frames read from bytes however they arrive, and the faults read past.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lsp/content_framing.h"

namespace quilmar::lsp {
namespace {

// "M:body" for a message, "L" for too large, "H" for a bad header.
std::vector<std::string> frames_of(const std::string& bytes, std::size_t piece) {
  MessageReader reader;
  std::vector<std::string> seen;
  for (std::size_t at = 0; at < bytes.size(); at += piece) {
    reader.feed(std::string_view(bytes).substr(at, piece));
    while (auto frame = reader.next()) {
      if (frame->kind == Frame::Kind::message) seen.push_back("M:" + frame->body);
      if (frame->kind == Frame::Kind::too_large) seen.push_back("L");
      if (frame->kind == Frame::Kind::bad_header) seen.push_back("H");
    }
  }
  return seen;
}

struct FramingCase {
  const char* what;
  std::string bytes;
  std::vector<std::string> frames;
};

TEST(ContentFraming, FramesWhateverPiecesTheBytesComeIn) {
  const std::string oversize = "Content-Length: " + std::to_string(MAX_CONTENT_LENGTH + 1) + "\r\n\r\n" +
                               std::string(MAX_CONTENT_LENGTH + 1, 'x');
  const std::vector<FramingCase> cases = {
      {"one message", framed("{}"), {"M:{}"}},
      {"two at once", framed("[1]") + framed("[22]"), {"M:[1]", "M:[22]"}},
      {"any case, other headers, blanks",
       "content-length:  5 \r\nContent-Type: application/vscode-jsonrpc; charset=utf-8\r\n\r\nhello",
       {"M:hello"}},
      {"an empty body", "Content-Length: 0\r\n\r\n" + framed("1"), {"M:", "M:1"}},
      {"stray line ends between messages", framed("1") + "\r\n" + framed("2"), {"M:1", "M:2"}},
      {"no Content-Length, then a message", "Content-Type: x\r\n\r\n" + framed("1"), {"H", "M:1"}},
      {"a length that is no number", "Content-Length: 12a\r\n\r\n" + framed("1"), {"H", "M:1"}},
      {"a negative length", "Content-Length: -3\r\n\r\n" + framed("1"), {"H", "M:1"}},
      {"a line without a colon", "Content-Length 3\r\n\r\n" + framed("1"), {"H", "M:1"}},
      {"two lengths that differ", "Content-Length: 1\r\nContent-Length: 2\r\n\r\n" + framed("1"), {"H", "M:1"}},
      {"a length past 64 bits", "Content-Length: 99999999999999999999999\r\n\r\n" + framed("1"), {"H", "M:1"}},
      {"a header that never ends", std::string(MAX_HEADER_BYTES + 10, 'a'), {"H"}},
      {"a body over the limit is skipped", oversize + framed("ok"), {"L", "M:ok"}},
  };
  for (const FramingCase& c : cases) {
    for (const std::size_t piece : {std::size_t{1}, std::size_t{7}, std::size_t{1} << 16, c.bytes.size()}) {
      EXPECT_EQ(frames_of(c.bytes, piece), c.frames) << c.what << ", pieces of " << piece;
      if (c.bytes.size() > 100000 && piece < 1000) break;  // byte by byte adds nothing there
    }
  }
}

TEST(ContentFraming, APartialMessageWaitsForTheRest) {
  MessageReader reader;
  const std::string bytes = framed("{\"a\":1}");
  reader.feed(bytes.substr(0, bytes.size() - 1));
  EXPECT_FALSE(reader.next());
  reader.feed(bytes.substr(bytes.size() - 1));
  const auto frame = reader.next();
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->body, "{\"a\":1}");
  EXPECT_FALSE(reader.next());
}

}  // namespace
}  // namespace quilmar::lsp
