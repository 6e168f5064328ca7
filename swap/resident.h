// Resident: the swapper's life once it is resident, one loop over its socket.
//
// Each connection is one request: the peer's user is checked first (SO_PEERCRED), then
// one record is read, answered by the SwapServer and the connection closed. Up to 16
// connections wait at once, each at most 5 seconds for its request; a new connection
// beyond 16 pushes out the one that has waited longest, so idle connections never keep a
// caller out. A record that is
// malformed or longer than the longest request is refused with a refused reply and
// noted in the log, and the loop goes on.
//
// The loop ends, after unbinding the hot key and removing the socket, on a remove
// request (answered once both are done), on SIGTERM, SIGINT or SIGHUP, when the tmux
// server has gone, or when the socket file is no longer the swapper's own (then it is
// left alone).
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "swap/swap_host.h"
#include "swap/swap_server.h"

namespace quilmar::swap {

inline constexpr std::size_t CONNECTION_LIMIT = 16;

// Binds a listening socket (SOCK_SEQPACKET, mode 0600) at path, removing a file left
// there by an earlier swapper (the caller holds the lock). -1 on failure, with the
// reason in problem.
int open_listening_socket(const std::string& path, std::string& problem);

// Blocks the signals the loop waits for; call before the loop, in the process that runs it.
bool block_loop_signals();

class Resident {
 public:
  // listen_fd: from open_listening_socket; tmux_pid: the tmux server's process.
  Resident(SwapServer& server, SwapLog& log, int listen_fd, std::string socket_path, long tmux_pid, uid_t uid);
  Resident(const Resident&) = delete;
  Resident& operator=(const Resident&) = delete;
  ~Resident();

  // Serves until the loop ends (see above).
  void serve();

 private:
  struct Connection;
  void handle(int fd);
  void accept_waiting(std::vector<Connection>& connections);
  void send_reply(int fd, const swaplink::WireReply& reply);
  bool socket_still_ours() const;
  bool tmux_alive() const;
  void shut_down();

  SwapServer& server_;
  SwapLog& log_;
  int listen_fd_;
  std::string socket_path_;
  long tmux_pid_;
  uid_t uid_;
  dev_t socket_dev_ = 0;
  ino_t socket_ino_ = 0;
  bool done_ = false;
  bool shut_ = false;
};

}  // namespace quilmar::swap
