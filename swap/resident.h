// Resident: the swapper's life once it is resident, one loop over its socket.
//
// Each connection is one request: the peer's user is checked first (SO_PEERCRED), then
// one record is read, answered by the SwapServer and the connection closed. A request is
// read as soon as it is there: at once when its connection is taken (a caller sends as
// soon as it is connected, so it is nearly always there already), else as soon as the
// connection turns readable. A connection without a request yet is held, at most 5
// seconds. At most connection_bound() are held; a new one beyond that pushes out the one
// idle longest, after a last look for its request (a request that came is answered,
// never dropped), so idle connections never keep a caller out. A record that is
// malformed or longer than the longest request is refused with a refused reply and
// noted in the log, and the loop goes on.
//
// The loop ends, after unbinding the hot key and removing the socket, on a remove
// request (answered once both are done), on SIGTERM, SIGINT or SIGHUP, when the tmux
// server has gone, or when the socket file is no longer the swapper's own (then it is
// left alone).
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <span>
#include <string>

#include "swap/held_connections.h"
#include "swap/swap_host.h"
#include "swap/swap_server.h"

namespace quilmar::swap {

// The most connections held at once: the descriptor limit (raised to its hard limit by
// raise_descriptor_limit) less CONNECTION_RESERVE descriptors for the swapper's own files,
// its epoll set and the pipes of its tmux children, and never more than CONNECTION_CAP,
// since an idle connection is worth nothing to keep and a few thousand cover every real
// caller; at least CONNECTION_FLOOR.
inline constexpr std::size_t CONNECTION_CAP = 4096;
inline constexpr std::size_t CONNECTION_RESERVE = 64;
inline constexpr std::size_t CONNECTION_FLOOR = 16;
std::size_t connection_bound(std::size_t descriptor_limit);

// Raises this process's soft limit of open descriptors to its hard limit; returns the
// soft limit in force afterwards.
std::size_t raise_descriptor_limit();

// Binds a listening socket (SOCK_SEQPACKET, mode 0600) at path, removing a file left
// there by an earlier swapper (the caller holds the lock). -1 on failure, with the
// reason in error.
int open_listening_socket(const std::string& path, std::string& error);

// Blocks the signals the loop waits for; call before the loop, in the process that runs it.
bool block_loop_signals();

class Resident {
 public:
  // listen_fd: from open_listening_socket; tmux_pid: the tmux server's process; at most
  // held_bound connections without their request are held at once.
  Resident(SwapServer& server, SwapLog& log, int listen_fd, std::string socket_path, long tmux_pid, uid_t uid,
           std::size_t held_bound);
  Resident(const Resident&) = delete;
  Resident& operator=(const Resident&) = delete;
  ~Resident();

  // Serves until the loop ends (see above).
  void serve();

 private:
  enum class Read { ANSWERED, NOTHING_YET };
  Read answer_waiting(int fd);
  void answer_record(int fd, std::span<const std::uint8_t> record, ssize_t got);
  void accept_waiting(HeldConnections& held);
  void make_room(HeldConnections& held);
  void note_dropped();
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
  std::size_t held_bound_;
  std::size_t dropped_ = 0;  // idle connections pushed out since the last note
  bool done_ = false;
  bool shut_ = false;
};

}  // namespace quilmar::swap
