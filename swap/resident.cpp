// The resident loop: one epoll set over the listening socket, the held connections and
// the signals; one request per connection; checks that tmux and the socket are still there.
#include "swap/resident.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/epoll.h>
#include <sys/resource.h>
#include <sys/signalfd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>

#include "swaplink/multiplex_wire.h"
#include "swaplink/swap_socket.h"

namespace quilmar::swap {

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::chrono::seconds REQUEST_WAIT{5};
constexpr int LIVENESS_PERIOD_MS = 1000;
// Callers wait in the kernel's queue until taken; the kernel cuts this to its own limit.
constexpr int BACKLOG = 4096;
// Connections taken per turn of the loop, so that held ones that turned readable are
// answered between the takings of a flood.
constexpr int ACCEPT_BATCH = 64;
constexpr int EVENT_BATCH = 256;

// Used both for blocking and for the signalfd; the two sets must agree, or a blocked signal would
// never be read.
sigset_t loop_signals() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGTERM);
  sigaddset(&set, SIGINT);
  sigaddset(&set, SIGHUP);
  return set;
}

}  // namespace

std::size_t connection_bound(std::size_t descriptor_limit) {
  const std::size_t usable = descriptor_limit > CONNECTION_RESERVE ? descriptor_limit - CONNECTION_RESERVE : 0;
  return std::clamp(usable, CONNECTION_FLOOR, CONNECTION_CAP);
}

std::size_t raise_descriptor_limit() {
  rlimit limit{};
  if (::getrlimit(RLIMIT_NOFILE, &limit) != 0) return 0;
  if (limit.rlim_cur < limit.rlim_max) {
    rlimit raised = limit;
    raised.rlim_cur = limit.rlim_max;
    if (::setrlimit(RLIMIT_NOFILE, &raised) == 0) limit = raised;
  }
  if (limit.rlim_cur == RLIM_INFINITY) return SIZE_MAX;
  return static_cast<std::size_t>(limit.rlim_cur);
}

int open_listening_socket(const std::string& path, std::string& error) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (path.size() >= sizeof address.sun_path) {
    error = "the socket path is too long";
    return -1;
  }
  path.copy(address.sun_path, path.size());
  const int fd = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) {
    error = std::string("no socket: ") + std::strerror(errno);
    return -1;
  }
  struct stat st {};
  if (::lstat(path.c_str(), &st) == 0 && S_ISSOCK(st.st_mode)) ::unlink(path.c_str());
  // The socket is made owner-only from the start; its directory is private as well.
  const mode_t old_mask = ::umask(077);
  const int bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
  ::umask(old_mask);
  if (bound != 0 || ::chmod(path.c_str(), 0600) != 0 || ::listen(fd, BACKLOG) != 0) {
    error = std::string("cannot listen on ") + path + ": " + std::strerror(errno);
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

Resident::Resident(SwapServer& server, SwapLog& log, int listen_fd, std::string socket_path, long tmux_pid, uid_t uid,
                   std::size_t held_bound)
    : server_(server), log_(log), listen_fd_(listen_fd), socket_path_(std::move(socket_path)), tmux_pid_(tmux_pid),
      uid_(uid), held_bound_(std::max<std::size_t>(held_bound, 1)) {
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
  // The path alone proves little: another copy may have bound a new socket there, and that one
  // must not be removed.
  return ::lstat(socket_path_.c_str(), &st) == 0 && st.st_dev == socket_dev_ && st.st_ino == socket_ino_;
}

// Signal 0 only asks whether the process exists; EPERM means it does but may not be signalled.
bool Resident::tmux_alive() const { return ::kill(static_cast<pid_t>(tmux_pid_), 0) == 0 || errno == EPERM; }

void Resident::shut_down() {
  if (shut_) return;
  // Set before the work, so the later calls from serve and the destructor return at once.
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

// Reads the request of fd if it is there and answers it. NOTHING_YET when the
// connection is open and has sent nothing; ANSWERED otherwise (answered, refused, or
// closed by its peer): the connection is done with.
Resident::Read Resident::answer_waiting(int fd) {
  std::uint8_t record[swaplink::WIRE_REQUEST_LIMIT + 1];
  ssize_t got;
  do {
    got = ::recv(fd, record, sizeof record, MSG_TRUNC | MSG_DONTWAIT);
  } while (got < 0 && errno == EINTR);
  if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return Read::NOTHING_YET;
  if (got <= 0) return Read::ANSWERED;  // closed without a request
  answer_record(fd, record, got);
  return Read::ANSWERED;
}

void Resident::answer_record(int fd, std::span<const std::uint8_t> record, ssize_t got) {
  swaplink::WireRequest request;
  int code = swaplink::WIRE_TOO_LONG;
  if (static_cast<std::size_t>(got) <= swaplink::WIRE_REQUEST_LIMIT) {
    code = swaplink::decode_request(record.first(static_cast<std::size_t>(got)), request);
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

// Makes room for one more held connection: the idlest goes, unless its request has come
// meanwhile, in which case it is answered instead.
void Resident::make_room(HeldConnections& held) {
  while (held.full() && !done_) {
    const int idlest = *held.idlest();
    if (answer_waiting(idlest) == Read::NOTHING_YET) ++dropped_;
    held.close(idlest);
  }
}

void Resident::note_dropped() {
  if (dropped_ == 0) return;
  log_.note("dropped " + std::to_string(dropped_) + " connection(s) that waited longest without a request");
  dropped_ = 0;
}

// Takes up to a batch of the connections waiting to be accepted: each is answered at
// once when its request is there, else held.
void Resident::accept_waiting(HeldConnections& held) {
  for (int taken = 0; taken < ACCEPT_BATCH && !done_; ++taken) {
    const int fd = ::accept4(listen_fd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (fd < 0) return;
    const auto peer = swaplink::peer_uid(fd);
    if (!peer || *peer != uid_) {
      log_.note("refused a connection of user " + (peer ? std::to_string(*peer) : std::string("unknown")));
      ::close(fd);
      continue;
    }
    if (answer_waiting(fd) == Read::ANSWERED) {
      ::close(fd);
      continue;
    }
    make_room(held);
    if (done_) {
      ::close(fd);
      return;
    }
    held.hold(fd, Clock::now() + REQUEST_WAIT);
  }
}

void Resident::serve() {
  const sigset_t set = loop_signals();
  const int signal_fd = ::signalfd(-1, &set, SFD_CLOEXEC | SFD_NONBLOCK);
  const int epoll_fd = ::epoll_create1(EPOLL_CLOEXEC);
  if (epoll_fd < 0) {
    log_.note(std::string("no epoll set: ") + std::strerror(errno));
    if (signal_fd >= 0) ::close(signal_fd);
    shut_down();
    return;
  }
  for (const int fd : {listen_fd_, signal_fd}) {
    if (fd < 0) continue;
    epoll_event event{};
    event.events = EPOLLIN;
    event.data.fd = fd;
    ::epoll_ctl(epoll_fd, EPOLL_CTL_ADD, fd, &event);
  }
  {
    HeldConnections held(epoll_fd, held_bound_);
    auto next_check = Clock::now();
    epoll_event events[EVENT_BATCH];

    while (!done_) {
      const auto now = Clock::now();
      if (now >= next_check) {
        note_dropped();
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
      held.close_expired(now);

      const auto wake = std::min(next_check, held.next_deadline().value_or(next_check));
      const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(wake - Clock::now()).count();
      const int ready = ::epoll_wait(epoll_fd, events, EVENT_BATCH, static_cast<int>(std::max<long long>(0, wait) + 1));
      if (ready < 0) {
        if (errno == EINTR) continue;
        log_.note(std::string("epoll failed: ") + std::strerror(errno));
        break;
      }
      bool ended = false;
      bool callers_waiting = false;
      // Held connections with their request first, then new ones.
      for (int i = 0; i < ready && !done_; ++i) {
        const int fd = events[i].data.fd;
        if (fd == signal_fd) {
          signalfd_siginfo info{};
          [[maybe_unused]] const ssize_t n = ::read(signal_fd, &info, sizeof info);
          log_.note("ended by signal " + std::to_string(info.ssi_signo));
          ended = true;
          break;
        }
        if (fd == listen_fd_) {
          callers_waiting = true;
        } else if (held.holds(fd) && answer_waiting(fd) == Read::ANSWERED) {
          held.close(fd);
        }
      }
      if (ended || done_) break;
      if (callers_waiting) accept_waiting(held);
    }
    note_dropped();
  }
  ::close(epoll_fd);
  if (signal_fd >= 0) ::close(signal_fd);
  shut_down();
}

}  // namespace quilmar::swap
