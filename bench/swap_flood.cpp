// The resident swapper under load: how fast genuine installation checks are answered on
// a quiet socket, when 500 callers check at once, and while a flood of connections that
// send nothing keeps the swapper busy. Run inside the tmux server a swapper serves
// (bench/swap_flood.sh does it all); prints one line per measurement and the ratio of
// the flooded check time to the quiet one.
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <string>
#include <thread>
#include <vector>

#include "swaplink/socket_multiplex.h"
#include "swaplink/swap_link.h"
#include "swaplink/swap_socket.h"

namespace {

using Clock = std::chrono::steady_clock;
using quilmar::swaplink::SwapSocketLocation;

constexpr int QUIET_CHECKS = 400;
constexpr int SIMULTANEOUS = 500;
constexpr std::size_t FLOOD = 10000;
constexpr double GOAL_MS = 50.0;

// One installation check: its time in milliseconds, negative when it was not answered.
double timed_check(const SwapSocketLocation& location) {
  quilmar::swaplink::SocketMultiplex multiplex(location, ::getuid(), "");
  const auto start = Clock::now();
  const bool resident = quilmar::swaplink::check_swap_resident(multiplex).swap_resident == 1;
  const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  return resident ? ms : -1.0;
}

struct Times {
  std::vector<double> answered;
  int unanswered = 0;

  void add(double ms) {
    if (ms < 0) {
      ++unanswered;
    } else {
      answered.push_back(ms);
    }
  }
  double at(double fraction) {
    if (answered.empty()) return 0;
    std::sort(answered.begin(), answered.end());
    const auto index = static_cast<std::size_t>(fraction * static_cast<double>(answered.size() - 1));
    return answered[index];
  }
  long over(double ms) const { return std::count_if(answered.begin(), answered.end(), [ms](double t) { return t > ms; }); }
};

void report(const char* what, Times& times) {
  std::printf("%-34s answered %zu of %zu, median %.3f ms, 99th %.3f ms, max %.3f ms, over %.0f ms: %ld\n", what,
              times.answered.size(), times.answered.size() + static_cast<std::size_t>(times.unanswered), times.at(0.5),
              times.at(0.99), times.at(1.0), GOAL_MS, times.over(GOAL_MS));
}

int idle_connection(const std::string& socket) {
  const int fd = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  socket.copy(address.sun_path, sizeof address.sun_path - 1);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

std::size_t raise_descriptor_limit() {
  rlimit limit{};
  ::getrlimit(RLIMIT_NOFILE, &limit);
  limit.rlim_cur = limit.rlim_max;
  ::setrlimit(RLIMIT_NOFILE, &limit);
  ::getrlimit(RLIMIT_NOFILE, &limit);
  return static_cast<std::size_t>(limit.rlim_cur);
}

}  // namespace

int main() {
  const auto location = quilmar::swaplink::swap_socket_location_here();
  if (!location) {
    std::fprintf(stderr, "swap_flood: run it inside the tmux server the swapper serves\n");
    return 2;
  }
  const std::size_t limit = raise_descriptor_limit();
  if (timed_check(*location) < 0) {
    std::fprintf(stderr, "swap_flood: no swapper answers on %s\n", location->socket.c_str());
    return 2;
  }

  Times quiet;
  for (int i = 0; i < QUIET_CHECKS; ++i) quiet.add(timed_check(*location));
  report("quiet socket", quiet);

  Times together;
  {
    std::vector<double> times(SIMULTANEOUS);
    std::atomic<bool> go = false;
    std::vector<std::thread> callers;
    for (int i = 0; i < SIMULTANEOUS; ++i) {
      callers.emplace_back([&, i] {
        while (!go) std::this_thread::yield();
        times[static_cast<std::size_t>(i)] = timed_check(*location);
      });
    }
    go = true;
    for (std::thread& caller : callers) caller.join();
    for (double ms : times) together.add(ms);
  }
  report("500 callers at once", together);

  // The flood keeps as many of its connections open as the descriptor limit allows,
  // closing its oldest beyond that; the genuine checks go on until it has made all.
  const std::size_t flood_open = std::min(FLOOD, limit > 512 ? limit - 512 : 0);
  std::atomic<std::size_t> made = 0;
  std::thread flood([&] {
    std::deque<int> open;
    while (made < FLOOD) {
      const int fd = idle_connection(location->socket);
      if (fd < 0) continue;
      ++made;
      open.push_back(fd);
      if (open.size() > flood_open) {
        ::close(open.front());
        open.pop_front();
      }
    }
    for (int fd : open) ::close(fd);
  });
  Times flooded;
  const auto flood_start = Clock::now();
  while (made < FLOOD) flooded.add(timed_check(*location));
  flood.join();
  const double flood_ms = std::chrono::duration<double, std::milli>(Clock::now() - flood_start).count();
  char what[64];
  std::snprintf(what, sizeof what, "during %zu idle connects", FLOOD);
  report(what, flooded);
  std::printf("flood of %zu connections (at most %zu open at once) took %.0f ms\n", FLOOD, flood_open, flood_ms);
  std::printf("ratio flooded / quiet: median %.2f, 99th %.2f\n", flooded.at(0.5) / quiet.at(0.5),
              flooded.at(0.99) / quiet.at(0.99));
  const bool met = together.unanswered == 0 && flooded.unanswered == 0 && flooded.over(GOAL_MS) == 0;
  std::printf("goal (all answered, none over %.0f ms during the flood): %s\n", GOAL_MS, met ? "met" : "NOT met");
  return met ? 0 : 1;
}
