// The swapper's frames: the documented byte layout, round trips, and every malformed
// or oversize frame refused without reading past its end.
#include "swaplink/multiplex_wire.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace quilmar::swaplink {
namespace {

using Bytes = std::vector<std::uint8_t>;

WireRequest sample_request() {
  WireRequest request;
  request.kind = WireKind::CALL;
  request.origin = "%12";
  request.regs = {0x5453, 0x0021, 0x0000, 0x0102, 0x0003, 0x0000};
  request.ds_si = {1, 2};
  request.es_di = {'a', 'b', 'c', 0};
  return request;
}

TEST(WireTest, RequestFrameHasTheDocumentedLayout) {
  const auto frame = encode_request(sample_request());
  ASSERT_TRUE(frame);
  const Bytes expected{
      'Q', 'M', 'X', '1', 0x01, 3, 0, 0,                                    // magic, kind, O, C, reserved
      0x53, 0x54, 0x21, 0x00, 0x00, 0x00, 0x02, 0x01, 0x03, 0x00, 0x00, 0x00,  // AX BX CX DX SI DI
      2, 0, 4, 0,                                                           // A, B
      '%', '1', '2', 1, 2, 'a', 'b', 'c', 0};
  EXPECT_EQ(*frame, expected);
}

TEST(WireTest, ReplyFrameHasTheDocumentedLayout) {
  const auto frame = encode_reply({WireStatus::ANSWERED, {0xFFFF, 0, 0, 0, 0, 0}, {0x11, 0x03}});
  ASSERT_TRUE(frame);
  const Bytes expected{'Q', 'M', 'R', '1', 0, 0, 0, 0, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0x11, 0x03};
  EXPECT_EQ(*frame, expected);
}

TEST(WireTest, RoundTripsKeepEverything) {
  WireRequest popup;
  popup.kind = WireKind::POPUP;
  popup.origin = "%3";
  popup.client = "/dev/pts/4";
  WireRequest cursor_word;
  cursor_word.kind = WireKind::CURSOR_WORD;
  cursor_word.origin = "%12";
  for (const WireRequest& original : {sample_request(), popup, cursor_word, WireRequest{}}) {
    const auto frame = encode_request(original);
    ASSERT_TRUE(frame);
    WireRequest decoded;
    ASSERT_EQ(decode_request(*frame, decoded), WIRE_OK);
    EXPECT_EQ(decoded.kind, original.kind);
    EXPECT_EQ(decoded.origin, original.origin);
    EXPECT_EQ(decoded.client, original.client);
    EXPECT_EQ(decoded.regs, original.regs);
    EXPECT_EQ(decoded.ds_si, original.ds_si);
    EXPECT_EQ(decoded.es_di, original.es_di);
  }
  const WireReply reply{WireStatus::REFUSED, {1, 2, 3, 4, 5, 6}, Bytes(160, 0xAB)};
  const auto frame = encode_reply(reply);
  ASSERT_TRUE(frame);
  WireReply decoded;
  ASSERT_EQ(decode_reply(*frame, decoded), WIRE_OK);
  EXPECT_EQ(decoded.status, reply.status);
  EXPECT_EQ(decoded.regs, reply.regs);
  EXPECT_EQ(decoded.es_di, reply.es_di);
}

TEST(WireTest, EncodingRefusesWhatIsOverItsLimit) {
  std::vector<std::function<void(WireRequest&)>> too_long{
      [](WireRequest& r) { r.origin = std::string(WIRE_ORIGIN_LIMIT + 1, '1'); },
      [](WireRequest& r) { r.client = std::string(WIRE_CLIENT_LIMIT + 1, 'c'); },
      [](WireRequest& r) { r.ds_si = Bytes(WIRE_BUFFER_LIMIT + 1); },
      [](WireRequest& r) { r.es_di = Bytes(WIRE_BUFFER_LIMIT + 1); },
  };
  for (const auto& change : too_long) {
    WireRequest request = sample_request();
    change(request);
    EXPECT_FALSE(encode_request(request));
  }
  WireRequest at_limits = sample_request();
  at_limits.origin = std::string(WIRE_ORIGIN_LIMIT, '1');
  at_limits.client = std::string(WIRE_CLIENT_LIMIT, 'c');
  at_limits.ds_si = Bytes(WIRE_BUFFER_LIMIT);
  at_limits.es_di = Bytes(WIRE_BUFFER_LIMIT);
  const auto frame = encode_request(at_limits);
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->size(), WIRE_REQUEST_LIMIT);
  EXPECT_FALSE(encode_reply({WireStatus::ANSWERED, {}, Bytes(WIRE_BUFFER_LIMIT + 1)}));
}

struct Malformed {
  const char* what;
  std::function<void(Bytes&)> change;
  int code;
};

void set_word(Bytes& frame, std::size_t at, std::size_t value) {
  frame[at] = static_cast<std::uint8_t>(value & 0xFF);
  frame[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

TEST(WireTest, MalformedRequestsAreRefusedWithTheirCode) {
  const std::vector<Malformed> cases{
      {"empty", [](Bytes& f) { f.clear(); }, WIRE_SHORT},
      {"head cut", [](Bytes& f) { f.resize(WIRE_REQUEST_HEAD - 1); }, WIRE_SHORT},
      {"magic", [](Bytes& f) { f[3] = '2'; }, WIRE_BAD_MAGIC},
      {"kind 0", [](Bytes& f) { f[4] = 0; }, WIRE_BAD_KIND},
      {"kind 5", [](Bytes& f) { f[4] = 5; }, WIRE_BAD_KIND},
      {"reserved", [](Bytes& f) { f[7] = 1; }, WIRE_BAD_RESERVED},
      {"origin 17", [](Bytes& f) { f[5] = WIRE_ORIGIN_LIMIT + 1; }, WIRE_TOO_LONG},
      {"client 65", [](Bytes& f) { f[6] = WIRE_CLIENT_LIMIT + 1; }, WIRE_TOO_LONG},
      {"DS:SI 161", [](Bytes& f) { set_word(f, 20, WIRE_BUFFER_LIMIT + 1); }, WIRE_TOO_LONG},
      {"ES:DI 65535", [](Bytes& f) { set_word(f, 22, 0xFFFF); }, WIRE_TOO_LONG},
      {"one byte more", [](Bytes& f) { f.push_back(0); }, WIRE_SIZE_MISMATCH},
      {"one byte less", [](Bytes& f) { f.pop_back(); }, WIRE_SIZE_MISMATCH},
      {"lengths claim more", [](Bytes& f) { set_word(f, 22, 5); }, WIRE_SIZE_MISMATCH},
      {"origin claims more", [](Bytes& f) { f[5] = 4; }, WIRE_SIZE_MISMATCH},
  };
  for (const Malformed& c : cases) {
    Bytes frame = *encode_request(sample_request());
    c.change(frame);
    WireRequest request;
    request.origin = "untouched";
    EXPECT_EQ(decode_request(frame, request), c.code) << c.what;
    EXPECT_EQ(request.origin, "untouched") << c.what;
  }
}

TEST(WireTest, MalformedRepliesAreRefusedWithTheirCode) {
  const Bytes good = *encode_reply({WireStatus::ANSWERED, {}, Bytes(4, 1)});
  const std::vector<Malformed> cases{
      {"head cut", [](Bytes& f) { f.resize(WIRE_REPLY_HEAD - 1); }, WIRE_SHORT},
      {"request magic", [](Bytes& f) { f[2] = 'X'; }, WIRE_BAD_MAGIC},
      {"status 2", [](Bytes& f) { f[4] = 2; }, WIRE_BAD_KIND},
      {"reserved", [](Bytes& f) { f[6] = 1; }, WIRE_BAD_RESERVED},
      {"ES:DI 161", [](Bytes& f) { set_word(f, 20, WIRE_BUFFER_LIMIT + 1); }, WIRE_TOO_LONG},
      {"one byte more", [](Bytes& f) { f.push_back(0); }, WIRE_SIZE_MISMATCH},
      {"cut", [](Bytes& f) { f.pop_back(); }, WIRE_SIZE_MISMATCH},
  };
  for (const Malformed& c : cases) {
    Bytes frame = good;
    c.change(frame);
    WireReply reply;
    EXPECT_EQ(decode_reply(frame, reply), c.code) << c.what;
  }
}

TEST(WireTest, OnlyAnAnsweredReplyOfTheSameSizeReachesTheCaller) {
  Registers regs{0x5453, 0, 0, 0, 0, 0};
  Bytes es_di{0x0F, 0x11, 0, 0};
  EXPECT_FALSE(apply_reply({WireStatus::REFUSED, {0xFFFF}, {1, 2, 3, 4}}, regs, es_di));
  EXPECT_FALSE(apply_reply({WireStatus::ANSWERED, {0xFFFF}, {1, 2, 3}}, regs, es_di));
  EXPECT_EQ(regs.ax, 0x5453);
  EXPECT_EQ(es_di, (Bytes{0x0F, 0x11, 0, 0}));
  EXPECT_TRUE(apply_reply({WireStatus::ANSWERED, {0xFFFF}, {1, 2, 3, 4}}, regs, es_di));
  EXPECT_EQ(regs.ax, 0xFFFF);
  EXPECT_EQ(es_di, (Bytes{1, 2, 3, 4}));
}

}  // namespace
}  // namespace quilmar::swaplink
