// The resident loop: poll over the listening socket, the waiting connections and the
// signals; one request per connection; checks that tmux and the socket are still there.
#include "swap/resident.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/signalfd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <vector>

#include "swaplink/multiplex_wire.h"
#include "swaplink/swap_socket.h"

namespace quilmar::swap {

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::chrono::seconds REQUEST_WAIT{5};
constexpr int LIVENESS_PERIOD_MS = 1000;
constexpr int BACKLOG = 16;

sigset_t loop_signals() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGTERM);
  sigaddset(&set, SIGINT);
  sigaddset(&set, SIGHUP);
  return set;
}

}  // namespace

struct Resident::Connection {
  int fd;
  Clock::time_point deadline;
};

int open_listening_socket(const std::string& path, std::string& problem) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (path.size() >= sizeof address.sun_path) {
    problem = "the socket path is too long";
    return -1;
  }
  path.copy(address.sun_path, path.size());
  const int fd = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) {
    problem = std::string("no socket: ") + std::strerror(errno);
    return -1;
  }
  struct stat st {};
  if (::lstat(path.c_str(), &st) == 0 && S_ISSOCK(st.st_mode)) ::unlink(path.c_str());
  // The socket is made owner-only from the start; its directory is private as well.
  const mode_t old_mask = ::umask(077);
  const int bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
  ::umask(old_mask);
  if (bound != 0 || ::chmod(path.c_str(), 0600) != 0 || ::listen(fd, BACKLOG) != 0) {
    problem = std::string("cannot listen on ") + path + ": " + std::strerror(errno);
    ::close(fd);
    return -1;
  }
  return fd;
}

bool block_loop_signals() {
  const sigset_t set = loop_signals();
  ::signal(SIGPIPE, SIG_IGN);
  return ::sigprocmask(SIG_BLOCK, &set, nullptr) == 0;
}

Resident::Resident(SwapServer& server, SwapLog& log, int listen_fd, std::string socket_path, long tmux_pid, uid_t uid)
    : server_(server), log_(log), listen_fd_(listen_fd), socket_path_(std::move(socket_path)), tmux_pid_(tmux_pid),
      uid_(uid) {
  struct stat st {};
  if (::stat(socket_path_.c_str(), &st) == 0) {
    socket_dev_ = st.st_dev;
    socket_ino_ = st.st_ino;
  }
}

Resident::~Resident() {
  shut_down();
  if (listen_fd_ >= 0) ::close(listen_fd_);
}

bool Resident::socket_still_ours() const {
  struct stat st {};
  return ::lstat(socket_path_.c_str(), &st) == 0 && st.st_dev == socket_dev_ && st.st_ino == socket_ino_;
}

bool Resident::tmux_alive() const { return ::kill(static_cast<pid_t>(tmux_pid_), 0) == 0 || errno == EPERM; }

void Resident::shut_down() {
  if (shut_) return;
  shut_ = true;
  server_.stop();
  if (socket_still_ours()) ::unlink(socket_path_.c_str());
}

void Resident::send_reply(int fd, const swaplink::WireReply& reply) {
  const auto frame = swaplink::encode_reply(reply);
  if (!frame) return;
  if (::send(fd, frame->data(), frame->size(), MSG_NOSIGNAL | MSG_DONTWAIT) < 0) {
    log_.note(std::string("reply not sent: ") + std::strerror(errno));
  }
}

void Resident::handle(int fd) {
  std::vector<std::uint8_t> record(swaplink::WIRE_REQUEST_LIMIT + 1);
  const ssize_t got = ::recv(fd, record.data(), record.size(), MSG_TRUNC | MSG_DONTWAIT);
  if (got <= 0) return;  // closed without a request
  swaplink::WireRequest request;
  int code = swaplink::WIRE_TOO_LONG;
  if (static_cast<std::size_t>(got) <= swaplink::WIRE_REQUEST_LIMIT) {
    record.resize(static_cast<std::size_t>(got));
    code = swaplink::decode_request(record, request);
  }
  if (code != swaplink::WIRE_OK) {
    log_.note("refused a frame of " + std::to_string(got) + " bytes: " + swaplink::wire_error_name(code));
    send_reply(fd, {swaplink::WireStatus::REFUSED, {}, {}});
    return;
  }
  const swaplink::WireReply reply = server_.answer(request);
  if (server_.removal_requested()) {
    // The caller learns of the removal once the key and the socket are gone.
    shut_down();
    done_ = true;
  }
  send_reply(fd, reply);
}

// Takes every connection that is waiting to be accepted. When the limit of waiting
// connections is reached, the one that has waited longest goes: a caller sends its request
// as soon as it is connected, so an idle connection must not keep a live one out.
void Resident::accept_waiting(std::vector<Connection>& connections) {
  for (;;) {
    const int fd = ::accept4(listen_fd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (fd < 0) return;
    const auto peer = swaplink::peer_uid(fd);
    if (!peer || *peer != uid_) {
      log_.note("refused a connection of user " + (peer ? std::to_string(*peer) : std::string("unknown")));
      ::close(fd);
      continue;
    }
    if (connections.size() >= CONNECTION_LIMIT) {
      log_.note("dropped the connection that waited longest without a request");
      ::close(connections.front().fd);
      connections.erase(connections.begin());
    }
    connections.push_back({fd, Clock::now() + REQUEST_WAIT});
  }
}

void Resident::serve() {
  const sigset_t set = loop_signals();
  const int signal_fd = ::signalfd(-1, &set, SFD_CLOEXEC | SFD_NONBLOCK);
  std::vector<Connection> connections;
  auto next_check = Clock::now();

  while (!done_) {
    const auto now = Clock::now();
    if (now >= next_check) {
      if (!tmux_alive()) {
        log_.note("the tmux server has ended");
        break;
      }
      if (!socket_still_ours()) {
        log_.note("the socket is no longer the swapper's");
        shut_ = true;  // nothing of ours left to remove but the key
        server_.stop();
        break;
      }
      next_check = now + std::chrono::milliseconds(LIVENESS_PERIOD_MS);
    }
    // Connections whose request did not come in time are dropped.
    std::erase_if(connections, [now](const Connection& c) {
      if (c.deadline > now) return false;
      ::close(c.fd);
      return true;
    });

    std::vector<pollfd> polled{{listen_fd_, POLLIN, 0}, {signal_fd, POLLIN, 0}};
    for (const Connection& c : connections) polled.push_back({c.fd, POLLIN, 0});
    auto wake = next_check;
    for (const Connection& c : connections) wake = std::min(wake, c.deadline);
    const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(wake - Clock::now()).count();
    const int ready = ::poll(polled.data(), polled.size(), static_cast<int>(std::max<long long>(0, wait) + 1));
    if (ready < 0) {
      if (errno == EINTR) continue;
      log_.note(std::string("poll failed: ") + std::strerror(errno));
      break;
    }
    if (polled[1].revents & POLLIN) {
      signalfd_siginfo info{};
      [[maybe_unused]] const ssize_t n = ::read(signal_fd, &info, sizeof info);
      log_.note("ended by signal " + std::to_string(info.ssi_signo));
      break;
    }
    // Waiting connections first, in order, then new ones.
    for (std::size_t i = 2; i < polled.size(); ++i) {
      if (polled[i].revents == 0) continue;
      if (polled[i].revents & POLLIN) handle(polled[i].fd);
      ::close(polled[i].fd);
      std::erase_if(connections, [fd = polled[i].fd](const Connection& c) { return c.fd == fd; });
      if (done_) break;
    }
    if (done_) break;
    if (polled[0].revents & POLLIN) accept_waiting(connections);
  }
  for (const Connection& c : connections) ::close(c.fd);
  if (signal_fd >= 0) ::close(signal_fd);
  shut_down();
}

}  // namespace quilmar::swap
