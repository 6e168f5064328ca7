// The cursor-word request: one frame to the resident swapper, its answered word back.
#include "swaplink/cursor_word_request.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>

#include "swaplink/multiplex_wire.h"
#include "swaplink/socket_multiplex.h"

namespace quilmar::swaplink {

std::string request_cursor_word(const SwapSocketLocation& location, uid_t uid, std::string_view origin_pane,
                                std::chrono::milliseconds timeout) {
  if (!is_pane_id(origin_pane)) return {};
  WireRequest request;
  request.kind = WireKind::CURSOR_WORD;
  request.origin = std::string(origin_pane);
  const auto frame = encode_request(request);
  if (!frame) return {};
  const auto answer = exchange_frame(location, uid, *frame, timeout);
  if (!answer) return {};
  WireReply reply;
  if (decode_reply(*answer, reply) != WIRE_OK || reply.status != WireStatus::ANSWERED) return {};
  std::string word;
  for (std::uint8_t b : reply.es_di)
    if (b >= 0x20 && b != 0x7F) word += static_cast<char>(b);
  return word;
}

std::string cursor_word_here() {
  const auto location = swap_socket_location_here();
  const char* origin = std::getenv(std::string(ORIGIN_PANE_VARIABLE).c_str());
  if (!location || !origin) return {};
  return request_cursor_word(*location, ::getuid(), origin);
}

}  // namespace quilmar::swaplink
