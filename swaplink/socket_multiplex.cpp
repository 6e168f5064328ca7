// The socket client of the resident swapper: a call becomes a request frame, an answered
// reply is copied back into the registers and ES:DI, anything else changes nothing.
#include "swaplink/socket_multiplex.h"

#include <unistd.h>

#include <cstdlib>

#include "swaplink/multiplex_wire.h"

namespace quilmar::swaplink {

SocketMultiplex::SocketMultiplex(SwapSocketLocation location, uid_t uid, std::string origin_pane,
                                 std::chrono::milliseconds timeout)
    : location_(std::move(location)), uid_(uid), origin_pane_(std::move(origin_pane)), timeout_(timeout) {}

void SocketMultiplex::call(Registers& regs, std::span<std::uint8_t> ds_si, std::span<std::uint8_t> es_di) {
  const auto frame = encode_request(call_request(regs, ds_si, es_di, origin_pane_));
  if (!frame) return;
  const auto answer = exchange_frame(location_, uid_, *frame, timeout_);
  if (!answer) return;
  WireReply reply;
  if (decode_reply(*answer, reply) != WIRE_OK) return;
  apply_reply(reply, regs, es_di);
}

std::unique_ptr<Multiplex> open_multiplex() {
  auto location = swap_socket_location_here();
  if (!location) return std::make_unique<platform::NobodyResident>();
  const char* origin = std::getenv(std::string(ORIGIN_PANE_VARIABLE).c_str());
  std::string origin_pane = (origin && is_pane_id(origin)) ? origin : "";
  return std::make_unique<SocketMultiplex>(std::move(*location), ::getuid(), std::move(origin_pane));
}

}  // namespace quilmar::swaplink
