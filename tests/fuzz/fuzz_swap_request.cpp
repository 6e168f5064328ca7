// Fuzz target: the resident swapper's reading of what a peer sends. The input is one
// request record: decoded, and when it decodes, answered by a SwapServer whose host only
// counts orders. An answered call must give back ES:DI of the request's size, a cursor
// word only printable bytes, and every reply must encode again; the input is also read
// as a command 07h record.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "swaplink/multiplex_wire.h"
#include "swap/swap_server.h"
#include "swap/swap_settings.h"

namespace {

class CountingHost final : public quilmar::swap::SwapHost {
 public:
  bool bind_hot_key(const std::string& key) override { return !key.empty(); }
  bool unbind_hot_key(const std::string&) override { return true; }
  bool type_text(const std::string& pane, const std::string& utf8) override {
    // Only pane ids and non-empty text without controls get this far.
    if (pane.empty() || pane.front() != '%' || utf8.empty()) std::abort();
    for (const char c : utf8)
      if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) std::abort();
    return true;
  }
  bool send_keys(const std::string& pane, const quilmar::swap::KeyOrder& order) override {
    if (order.literal) return type_text(pane, order.text);
    if (pane.empty() || pane.front() != '%' || order.keys.empty() || order.repeat < 1) std::abort();
    return true;
  }
  // The pane runs vim in insert mode, the cursor where the word was found.
  std::optional<quilmar::swap::PaneNow> pane_now(const std::string&) override {
    return quilmar::swap::PaneNow{2, 0, 25, "", "vim", "-- INSERT --"};
  }
  std::optional<quilmar::swap::ClientSize> client_size(const std::string&) override {
    return quilmar::swap::ClientSize{80, 24};
  }
  bool open_popup(const quilmar::swap::PopupOrder& order) override { return order.height == 24; }
  void tell(const std::string&, std::string_view) override {}
  // A pane's text is anything: controls, escapes, letters CP437 lacks.
  quilmar::swap::CursorWord cursor_word(const std::string&) override {
    return {"h\x1B[2J\xC5\x84\r\xC3\xA9", quilmar::swap::WordPlace{-2, 6}, 2, 0};
  }
};

class QuietLog final : public quilmar::swap::SwapLog {
 public:
  void note(std::string_view) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quilmar;
  const std::span<const std::uint8_t> input(data, size);

  swap::SwapSettings record_settings;
  swap::parse_settings_record(input, record_settings);

  swaplink::WireRequest request;
  if (swaplink::decode_request(input, request) != swaplink::WIRE_OK) return 0;
  CountingHost host;
  QuietLog log;
  swap::SwapServer server(host, log, {3, 0x08, 0x10, "\\NOWHERE\\QUILMAR.EXE"}, "/nonexistent/");
  std::string problem;
  server.start(problem);
  const swaplink::WireReply reply = server.answer(request);
  const bool answered = reply.status == swaplink::WireStatus::ANSWERED;
  if (request.kind == swaplink::WireKind::CURSOR_WORD) {
    // The word comes back printable only.
    for (std::uint8_t b : reply.es_di)
      if (b < 0x20 || b == 0x7F) std::abort();
  } else if (answered && reply.es_di.size() != request.es_di.size()) {
    std::abort();
  }
  if (!swaplink::encode_reply(reply)) std::abort();
  return 0;
}
