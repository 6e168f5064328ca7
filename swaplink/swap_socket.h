// Where the resident swapper of a tmux server listens, and who may talk to it.
//
// There is one swapper per tmux server and user. Its socket lives in a private
// directory of the user:
//   $XDG_RUNTIME_DIR/quilmar/     when XDG_RUNTIME_DIR is set to an absolute path
//   $HOME/.cache/quilmar/         otherwise, when HOME is an absolute path,
//                                 so that no other user can take the name first
//   /tmp/quilmar-<uid>/           only when there is no home either
// The directory has mode 0700 and belongs to the user; a directory that is a symbolic
// link, belongs to someone else or lets group or others in is not used at all. In it,
// for the tmux server whose socket is S (the first field of $TMUX):
//   swap-<uid>-<h>.sock   the swapper's socket (SOCK_SEQPACKET, mode 0600)
//   swap-<uid>-<h>.lock   held locked by the resident swapper for its whole life
//   swap-<uid>-<h>.log    the swapper's log of refused calls
// where h is a 64-bit FNV-1a hash of S in 16 hexadecimal digits, so that a long tmux
// socket path still gives a socket address that fits.
//
// Both ends check the other's user on every connection (SO_PEERCRED): the swapper
// serves only its own user, and a program talks only to a swapper of its own user.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quilmar::swaplink {

// The tmux server named by a value of $TMUX ("socket,pid,session"). The socket path may
// itself hold commas, so the last two fields are taken from the right.
struct TmuxServer {
  std::string socket;
  long pid = 0;
};
std::optional<TmuxServer> parse_tmux_variable(std::string_view value);

struct SwapSocketLocation {
  std::string directory;
  std::string parent_to_make;  // made (mode 0700) before the directory when missing; may be empty
  std::string socket;
  std::string lock;
  std::string log;
};

// The location for a tmux server socket, a value of XDG_RUNTIME_DIR and of the home
// directory (empty or relative: not used) and a user; nullopt when the socket path would
// not fit a socket address.
std::optional<SwapSocketLocation> swap_socket_location(std::string_view tmux_socket, std::string_view runtime_dir,
                                                       std::string_view home, uid_t uid);

// The same from this process's environment ($TMUX, $XDG_RUNTIME_DIR, $HOME) and user;
// nullopt outside tmux.
std::optional<SwapSocketLocation> swap_socket_location_here();

// True when dir is a directory (not a symbolic link) owned by uid with no permission
// bits for group or others. With create, a missing directory is made first (mode 0700),
// and for the XDG form its parent must already exist.
bool private_directory(const std::string& dir, uid_t uid, bool create);

// The user at the other end of a connected local socket; nullopt when it cannot be learnt.
std::optional<uid_t> peer_uid(int fd);
// True when the peer is the given user.
bool peer_is_user(int fd, uid_t uid);

// Connects to the swapper's socket: the directory must be private, the socket file a
// socket of uid, and the listening process one of uid. Returns the connected descriptor
// (close-on-exec), or -1.
int connect_swap_socket(const SwapSocketLocation& location, uid_t uid);

// One exchange: connects, sends the request frame and waits up to `timeout` for the
// reply record. nullopt when there is no swapper, it does not answer in time, or its
// record is longer than the longest reply.
std::optional<std::vector<std::uint8_t>> exchange_frame(const SwapSocketLocation& location, uid_t uid,
                                                        std::span<const std::uint8_t> request,
                                                        std::chrono::milliseconds timeout);

// What a tmux pane id looks like: '%' and one to nine digits.
bool is_pane_id(std::string_view text);

}  // namespace quilmar::swaplink
