// The resident loop's held connections: an ordered list with an index by descriptor.
#include "swap/held_connections.h"

#include <sys/epoll.h>
#include <unistd.h>

namespace quilmar::swap {

HeldConnections::HeldConnections(int epoll_fd, std::size_t bound) : epoll_fd_(epoll_fd), bound_(bound) {}

HeldConnections::~HeldConnections() {
  for (const Held& held : order_) ::close(held.fd);
}

bool HeldConnections::hold(int fd, Clock::time_point deadline) {
  epoll_event event{};
  event.events = EPOLLIN | EPOLLRDHUP;
  event.data.fd = fd;
  if (::epoll_ctl(epoll_fd_, EPOLL_CTL_ADD, fd, &event) != 0) {
    ::close(fd);
    return false;
  }
  order_.push_back({fd, deadline});
  where_[fd] = std::prev(order_.end());
  return true;
}

std::optional<int> HeldConnections::idlest() const {
  if (order_.empty()) return std::nullopt;
  return order_.front().fd;
}

std::optional<HeldConnections::Clock::time_point> HeldConnections::next_deadline() const {
  if (order_.empty()) return std::nullopt;
  return order_.front().deadline;
}

void HeldConnections::close(int fd) {
  const auto found = where_.find(fd);
  if (found == where_.end()) return;
  order_.erase(found->second);
  where_.erase(found);
  // Closing the descriptor takes it out of the epoll set as well.
  ::close(fd);
}

std::size_t HeldConnections::close_expired(Clock::time_point now) {
  std::size_t closed = 0;
  while (!order_.empty() && order_.front().deadline <= now) {
    close(order_.front().fd);
    ++closed;
  }
  return closed;
}

}  // namespace quilmar::swap
