// HeldConnections: the connections the resident loop holds while their request has not
// come yet, in the order they were taken. The first has been idle longest and has the
// soonest deadline, so dropping the idlest and dropping the expired both take from the
// front. Each held connection is registered with the loop's epoll set (for input and
// for the peer's end) and leaves it when it goes.
#pragma once

#include <chrono>
#include <cstddef>
#include <list>
#include <optional>
#include <unordered_map>

namespace quilmar::swap {

class HeldConnections {
 public:
  using Clock = std::chrono::steady_clock;

  // epoll_fd: the set to register the connections with; at most bound are held.
  HeldConnections(int epoll_fd, std::size_t bound);
  ~HeldConnections();  // closes every connection still held
  HeldConnections(const HeldConnections&) = delete;
  HeldConnections& operator=(const HeldConnections&) = delete;

  std::size_t size() const { return order_.size(); }
  bool full() const { return order_.size() >= bound_; }
  bool holds(int fd) const { return where_.contains(fd); }

  // Holds fd until deadline; false (fd closed) when it cannot be registered. The caller
  // makes room first: hold never drops anything.
  bool hold(int fd, Clock::time_point deadline);
  // The connection idle longest; nullopt when none is held.
  std::optional<int> idlest() const;
  // The soonest deadline; nullopt when none is held.
  std::optional<Clock::time_point> next_deadline() const;
  // Stops holding fd and closes it.
  void close(int fd);
  // Closes those whose deadline has come; returns how many.
  std::size_t close_expired(Clock::time_point now);

 private:
  struct Held {
    int fd;
    Clock::time_point deadline;
  };

  int epoll_fd_;
  std::size_t bound_;
  std::list<Held> order_;
  std::unordered_map<int, std::list<Held>::iterator> where_;
};

}  // namespace quilmar::swap
