// The multiplex transport of a real run: inside tmux, calls go to the resident swapper
// of this tmux server and user over its local socket (see swaplink/swap_socket.h for
// where, swaplink/multiplex_wire.h for the frames); outside tmux nobody is resident.
//
// Each call is one connection, one request and one reply. When there is no swapper, its
// directory or socket is not private to this user, it does not answer within the
// timeout, its reply is malformed, or it refuses the call, the call returns with the
// registers and buffers unchanged, exactly as NobodyResident does.
//
// A call also names its origin: the tmux pane that the swapper's popup opened this
// program over, from $QUILMAR_ORIGIN_PANE, so that the swapper types into that pane.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <memory>
#include <string>

#include "platform/multiplex.h"
#include "swaplink/swap_socket.h"

namespace quilmar::swaplink {

using platform::Registers;
using platform::Multiplex;

inline constexpr std::string_view ORIGIN_PANE_VARIABLE = "QUILMAR_ORIGIN_PANE";
inline constexpr std::chrono::milliseconds SWAP_CALL_TIMEOUT{4000};

class SocketMultiplex final : public Multiplex {
 public:
  // origin_pane: a tmux pane id ("%3"), or empty.
  SocketMultiplex(SwapSocketLocation location, uid_t uid, std::string origin_pane,
                  std::chrono::milliseconds timeout = SWAP_CALL_TIMEOUT);

  void call(Registers& regs, std::span<std::uint8_t> ds_si, std::span<std::uint8_t> es_di) override;

 private:
  SwapSocketLocation location_;
  uid_t uid_;
  std::string origin_pane_;
  std::chrono::milliseconds timeout_;
};

// The transport for this process: the socket client when it runs inside tmux, with the
// origin pane of its environment (ignored unless it is a pane id); NobodyResident
// otherwise.
std::unique_ptr<Multiplex> open_multiplex();

}  // namespace quilmar::swaplink
