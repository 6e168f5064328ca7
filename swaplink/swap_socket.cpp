// The swapper's socket location, the private directory check, the peer's user and one
// request/reply exchange with a deadline.
#include "swaplink/swap_socket.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>

#include "swaplink/multiplex_wire.h"

namespace quilmar::swaplink {

namespace {

std::uint64_t fnv1a(std::string_view text) {
  std::uint64_t hash = 0xcbf29ce484222325ull;
  for (char c : text) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 0x100000001b3ull;
  }
  return hash;
}

std::string hex16(std::uint64_t value) {
  char digits[17];
  std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(value));
  return digits;
}

bool all_digits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

// Closes a descriptor when it goes out of scope.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  int release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
  }

 private:
  int fd_;
};

bool fill_address(const std::string& path, sockaddr_un& address) {
  address = {};
  address.sun_family = AF_UNIX;
  if (path.empty() || path.size() >= sizeof address.sun_path) return false;
  path.copy(address.sun_path, path.size());
  return true;
}

bool wait_for(int fd, short events, std::chrono::steady_clock::time_point deadline) {
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd p{fd, events, 0};
    const int ready = ::poll(&p, 1, static_cast<int>(left.count()));
    if (ready > 0) return (p.revents & events) != 0;
    if (ready < 0 && errno != EINTR) return false;
  }
}

}  // namespace

std::optional<TmuxServer> parse_tmux_variable(std::string_view value) {
  const std::size_t last = value.rfind(',');
  if (last == std::string_view::npos || last == 0) return std::nullopt;
  const std::size_t middle = value.rfind(',', last - 1);
  if (middle == std::string_view::npos || middle == 0) return std::nullopt;
  const std::string_view pid_text = value.substr(middle + 1, last - middle - 1);
  if (!all_digits(pid_text) || pid_text.size() > 9) return std::nullopt;
  TmuxServer server;
  server.socket = std::string(value.substr(0, middle));
  std::from_chars(pid_text.data(), pid_text.data() + pid_text.size(), server.pid);
  if (server.socket.front() != '/' || server.pid <= 0) return std::nullopt;
  return server;
}

namespace {

bool is_absolute(std::string_view path) { return !path.empty() && path.front() == '/'; }

// dir (trailing '/' dropped) joined with name.
std::string joined(std::string_view dir, std::string_view name) {
  std::string path(dir);
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  if (path != "/") path += '/';
  path += name;
  return path;
}

// $HOME when it is an absolute path, else empty. (The password file is not asked: the
// programs are linked statically, where glibc's user lookup is not available.)
std::string home_directory() {
  const char* home = std::getenv("HOME");
  return home && *home == '/' ? std::string(home) : std::string();
}

}  // namespace

std::optional<SwapSocketLocation> swap_socket_location(std::string_view tmux_socket, std::string_view runtime_dir,
                                                       std::string_view home, uid_t uid) {
  if (tmux_socket.empty()) return std::nullopt;
  SwapSocketLocation location;
  if (is_absolute(runtime_dir)) {
    location.directory = joined(runtime_dir, "quilmar");
  } else if (is_absolute(home)) {
    location.parent_to_make = joined(home, ".cache");
    location.directory = location.parent_to_make + "/quilmar";
  } else {
    location.directory = "/tmp/quilmar-" + std::to_string(uid);
  }
  const std::string stem = location.directory + "/swap-" + std::to_string(uid) + "-" + hex16(fnv1a(tmux_socket));
  location.socket = stem + ".sock";
  location.lock = stem + ".lock";
  location.log = stem + ".log";
  sockaddr_un address;
  if (!fill_address(location.socket, address)) return std::nullopt;
  return location;
}

std::optional<SwapSocketLocation> swap_socket_location_here() {
  const char* tmux = std::getenv("TMUX");
  if (!tmux || !*tmux) return std::nullopt;
  const auto server = parse_tmux_variable(tmux);
  if (!server) return std::nullopt;
  const char* runtime_dir = std::getenv("XDG_RUNTIME_DIR");
  return swap_socket_location(server->socket, runtime_dir ? runtime_dir : "", home_directory(), ::getuid());
}

bool private_directory(const std::string& dir, uid_t uid, bool create) {
  if (create && ::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) return false;
  struct stat st {};
  if (::lstat(dir.c_str(), &st) != 0) return false;
  return S_ISDIR(st.st_mode) && st.st_uid == uid && (st.st_mode & 077) == 0;
}

std::optional<uid_t> peer_uid(int fd) {
  ucred credentials{};
  socklen_t size = sizeof credentials;
  if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0 || size != sizeof credentials) {
    return std::nullopt;
  }
  return credentials.uid;
}

bool peer_is_user(int fd, uid_t uid) {
  const auto peer = peer_uid(fd);
  return peer && *peer == uid;
}

int connect_swap_socket(const SwapSocketLocation& location, uid_t uid) {
  if (!private_directory(location.directory, uid, false)) return -1;
  struct stat st {};
  if (::lstat(location.socket.c_str(), &st) != 0 || !S_ISSOCK(st.st_mode) || st.st_uid != uid) return -1;
  sockaddr_un address;
  if (!fill_address(location.socket, address)) return -1;
  Descriptor fd(::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0));
  if (fd.get() < 0) return -1;
  int connected;
  do {
    connected = ::connect(fd.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address);
  } while (connected != 0 && errno == EINTR);
  if (connected != 0 || !peer_is_user(fd.get(), uid)) return -1;
  return fd.release();
}

std::optional<std::vector<std::uint8_t>> exchange_frame(const SwapSocketLocation& location, uid_t uid,
                                                        std::span<const std::uint8_t> request,
                                                        std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  Descriptor fd(connect_swap_socket(location, uid));
  if (fd.get() < 0) return std::nullopt;
  if (!wait_for(fd.get(), POLLOUT, deadline)) return std::nullopt;
  if (::send(fd.get(), request.data(), request.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(request.size())) {
    return std::nullopt;
  }
  if (!wait_for(fd.get(), POLLIN, deadline)) return std::nullopt;
  // One byte more than the longest reply, so that a longer record shows as too long.
  std::vector<std::uint8_t> reply(WIRE_REPLY_LIMIT + 1);
  const ssize_t got = ::recv(fd.get(), reply.data(), reply.size(), MSG_TRUNC | MSG_DONTWAIT);
  if (got <= 0 || static_cast<std::size_t>(got) > WIRE_REPLY_LIMIT) return std::nullopt;
  reply.resize(static_cast<std::size_t>(got));
  return reply;
}

bool is_pane_id(std::string_view text) {
  return text.size() >= 2 && text.size() <= 10 && text.front() == '%' && all_digits(text.substr(1));
}

}  // namespace quilmar::swaplink
