// The swapper's socket: where it lives, the private directory, the peer's user, and a
// resident loop served to the real socket client (calls, malformed and oversize
// records, a stranger's connection, a swapper that does not answer, removal).
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <deque>
#include <thread>

#include "swaplink/swap_link.h"
#include "swaplink/cursor_word_request.h"
#include "swaplink/multiplex_wire.h"
#include "swaplink/cursor_word_request.h"
#include "swaplink/socket_multiplex.h"
#include "swaplink/swap_socket.h"
#include "swap/resident.h"
#include "swap_fakes.h"

namespace quilmar::swap {
namespace {

using swaplink::SwapSocketLocation;
using testing::FakeHost;
using testing::MemoryLog;
using testing::TempDir;
using Bytes = std::vector<std::uint8_t>;

TEST(SwapSocketTest, TmuxVariableNamesServerSocketAndPid) {
  auto server = swaplink::parse_tmux_variable("/tmp/tmux-1000/default,4242,0");
  ASSERT_TRUE(server);
  EXPECT_EQ(server->socket, "/tmp/tmux-1000/default");
  EXPECT_EQ(server->pid, 4242);
  server = swaplink::parse_tmux_variable("/tmp/odd,name/sock,17,3");
  ASSERT_TRUE(server);
  EXPECT_EQ(server->socket, "/tmp/odd,name/sock");
  for (const char* bad : {"", "/tmp/sock", "/tmp/sock,12", "/tmp/sock,x1,0", "relative,12,0", ",12,0", "/s,0,0",
                          "/s,1234567890,0"}) {
    EXPECT_FALSE(swaplink::parse_tmux_variable(bad)) << bad;
  }
}

TEST(SwapSocketTest, LocationFollowsRuntimeDirTmuxServerAndUser) {
  const auto xdg = swaplink::swap_socket_location("/tmp/tmux-1000/default", "/run/user/1000", "/home/ann", 1000);
  ASSERT_TRUE(xdg);
  EXPECT_EQ(xdg->directory, "/run/user/1000/quilmar");
  EXPECT_EQ(xdg->parent_to_make, "");
  EXPECT_EQ(xdg->socket.rfind("/run/user/1000/quilmar/swap-1000-", 0), 0u) << xdg->socket;
  EXPECT_EQ(xdg->socket.size(), std::string("/run/user/1000/quilmar/swap-1000-").size() + 16 + 5);
  EXPECT_EQ(xdg->lock, xdg->socket.substr(0, xdg->socket.size() - 5) + ".lock");
  EXPECT_EQ(xdg->log, xdg->socket.substr(0, xdg->socket.size() - 5) + ".log");

  const auto trailing = swaplink::swap_socket_location("/tmp/tmux-1000/default", "/run/user/1000//", "", 1000);
  EXPECT_EQ(trailing->socket, xdg->socket);
  // Without a runtime directory: the user's home, never a name in /tmp that another
  // user could make first; /tmp only when there is no home either.
  for (const char* unused : {"", "run/user/1000"}) {
    const auto home = swaplink::swap_socket_location("/tmp/tmux-1000/default", unused, "/home/ann/", 1000);
    ASSERT_TRUE(home);
    EXPECT_EQ(home->parent_to_make, "/home/ann/.cache");
    EXPECT_EQ(home->directory, "/home/ann/.cache/quilmar");
    const auto tmp = swaplink::swap_socket_location("/tmp/tmux-1000/default", unused, "relative", 1000);
    ASSERT_TRUE(tmp);
    EXPECT_EQ(tmp->directory, "/tmp/quilmar-1000");
  }
  // Another server or another user: another socket; a long tmux path still fits.
  EXPECT_NE(swaplink::swap_socket_location("/tmp/tmux-1000/work", "/run/user/1000", "", 1000)->socket, xdg->socket);
  EXPECT_NE(swaplink::swap_socket_location("/tmp/tmux-1000/default", "/run/user/1000", "", 1001)->socket, xdg->socket);
  EXPECT_TRUE(swaplink::swap_socket_location("/tmp/" + std::string(300, 'x'), "/run/user/1000", "", 1000));
  // A runtime directory or a home too long for a socket address.
  EXPECT_FALSE(swaplink::swap_socket_location("/tmp/tmux-1000/default", "/" + std::string(100, 'r'), "", 1000));
  EXPECT_FALSE(swaplink::swap_socket_location("/tmp/tmux-1000/default", "", "/" + std::string(100, 'h'), 1000));
  EXPECT_FALSE(swaplink::swap_socket_location("", "/run/user/1000", "", 1000));
}

TEST(SwapSocketTest, PrivateDirectoryIsOwnedClosedAndNoLink) {
  TempDir dir;
  const std::string made = (dir.path() / "quilmar").string();
  EXPECT_FALSE(swaplink::private_directory(made, ::getuid(), false));
  EXPECT_TRUE(swaplink::private_directory(made, ::getuid(), true));
  struct stat st {};
  ASSERT_EQ(::stat(made.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  EXPECT_FALSE(swaplink::private_directory(made, ::getuid() + 1, false));

  ::chmod(made.c_str(), 0750);
  EXPECT_FALSE(swaplink::private_directory(made, ::getuid(), true));
  ::chmod(made.c_str(), 0700);

  const std::string link = (dir.path() / "link").string();
  ASSERT_EQ(::symlink(made.c_str(), link.c_str()), 0);
  EXPECT_FALSE(swaplink::private_directory(link, ::getuid(), true));

  const std::string file = (dir.path() / "file").string();
  std::ofstream(file) << "x";
  EXPECT_FALSE(swaplink::private_directory(file, ::getuid(), true));
}

TEST(SwapSocketTest, PeerUserComesFromTheKernel) {
  int pair[2];
  ASSERT_EQ(::socketpair(AF_UNIX, SOCK_SEQPACKET, 0, pair), 0);
  EXPECT_EQ(swaplink::peer_uid(pair[0]), ::getuid());
  EXPECT_TRUE(swaplink::peer_is_user(pair[0], ::getuid()));
  EXPECT_FALSE(swaplink::peer_is_user(pair[0], ::getuid() + 1));
  ::close(pair[0]);
  ::close(pair[1]);
  EXPECT_FALSE(swaplink::peer_uid(-1));
}

TEST(SwapSocketTest, PaneIds) {
  for (const char* pane : {"%0", "%12", "%123456789"}) EXPECT_TRUE(swaplink::is_pane_id(pane)) << pane;
  for (const char* other : {"", "%", "12", "%1a", "%-1", "work:1.0", "%1234567890", "%1 "}) {
    EXPECT_FALSE(swaplink::is_pane_id(other)) << other;
  }
}

// A resident loop on a socket in a private temporary directory, served in a thread.
class ResidentTest : public ::testing::Test {
 protected:
  ResidentTest() : server(host, log, {3, 0x08, 0x10, "\\QUILMAR.EXE"}, "/") {
    location.directory = (dir.path() / "run").string();
    location.socket = location.directory + "/swap.sock";
    swaplink::private_directory(location.directory, ::getuid(), true);
  }
  ~ResidentTest() override { stop(); }

  void start() {
    std::string problem;
    const int fd = open_listening_socket(location.socket, problem);
    ASSERT_GE(fd, 0) << problem;
    ASSERT_TRUE(server.start(problem)) << problem;
    resident = std::make_unique<Resident>(server, log, fd, location.socket, ::getpid(), ::getuid(), held_bound);
    loop = std::thread([this] { resident->serve(); });
  }

  void stop() {
    if (!loop.joinable()) return;
    swaplink::WireRequest request;
    request.kind = swaplink::WireKind::REMOVE;
    swaplink::exchange_frame(location, ::getuid(), *swaplink::encode_request(request), std::chrono::seconds(5));
    loop.join();
  }

  // Sends one raw record and returns the reply record (nullopt: none).
  std::optional<Bytes> raw_exchange(const Bytes& record) {
    return swaplink::exchange_frame(location, ::getuid(), record, std::chrono::seconds(3));
  }

  std::size_t held_bound = CONNECTION_FLOOR;
  TempDir dir;
  SwapSocketLocation location;
  FakeHost host;
  MemoryLog log;
  SwapServer server;
  // Declared after the server and the log that it is given, so it is destroyed before them.
  std::unique_ptr<Resident> resident;
  std::thread loop;
};

TEST_F(ResidentTest, SocketIsOwnerOnlyAndTheClientReachesTheServer) {
  start();
  struct stat st {};
  ASSERT_EQ(::lstat(location.socket.c_str(), &st), 0);
  EXPECT_TRUE(S_ISSOCK(st.st_mode));
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  swaplink::SocketMultiplex multiplex(location, ::getuid(), "%5");
  const swaplink::HostLink state = swaplink::swap_startup_call(multiplex, false);
  EXPECT_EQ(state.swap_handle, 0);
  EXPECT_EQ(state.host_mode, 1);
  EXPECT_EQ(state.word_processor, 3);
  swaplink::swap_insert_text(multiplex, state, "casa");
  EXPECT_EQ(host.orders.back(), "type %5 casa");
}

// The look-up program's question for the word at its pane's cursor, over the socket.
TEST_F(ResidentTest, CursorWordReachesTheLookUpProgramInCp437) {
  start();
  host.word.word = "caf\xC3\xA9";
  EXPECT_EQ(swaplink::request_cursor_word(location, ::getuid(), "%5"), "caf\x82");
  EXPECT_EQ(host.orders.back(), "word %5");
  // Without a pane nothing is asked.
  host.orders.clear();
  EXPECT_EQ(swaplink::request_cursor_word(location, ::getuid(), ""), "");
  EXPECT_EQ(swaplink::request_cursor_word(location, ::getuid(), "%5 x"), "");
  EXPECT_TRUE(host.orders.empty());
}

TEST_F(ResidentTest, MalformedAndOversizeRecordsAreRefusedAndServingGoesOn) {
  start();
  const Bytes good = *swaplink::encode_request(
      swaplink::call_request({0x5453, 0, 0, 0, 0, 0}, Bytes{'S', 'W', 'A', 'P', 'X', 'X', 'X', 'X', 0}, {}, ""));
  Bytes bad_magic = good;
  bad_magic[0] = 'X';
  Bytes lying_length = good;
  lying_length[20] = 200;
  const Bytes oversize(swaplink::WIRE_REQUEST_LIMIT + 40, 'Q');
  for (const Bytes& record : {bad_magic, lying_length, oversize, Bytes{'Q'}}) {
    const auto reply_frame = raw_exchange(record);
    ASSERT_TRUE(reply_frame);
    swaplink::WireReply reply;
    ASSERT_EQ(swaplink::decode_reply(*reply_frame, reply), swaplink::WIRE_OK);
    EXPECT_EQ(reply.status, swaplink::WireStatus::REFUSED);
  }
  EXPECT_TRUE(log.mentions("not a swapper frame"));
  EXPECT_TRUE(log.mentions("a length over its limit"));
  EXPECT_TRUE(log.mentions("frame shorter than its head"));

  swaplink::SocketMultiplex multiplex(location, ::getuid(), "");
  EXPECT_EQ(swaplink::check_swap_resident(multiplex).swap_resident, 1);
}

// A connection to the swapper's socket that sends nothing; -1 when it cannot be made.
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

// Connections that never send a request, more than may be held at once, must not keep a
// genuine caller out while they wait for their deadline.
TEST_F(ResidentTest, IdleConnectionsDoNotKeepACallerOut) {
  start();
  std::vector<int> idle;
  for (std::size_t i = 0; i < 2 * held_bound; ++i) {
    const int fd = idle_connection(location.socket);
    ASSERT_GE(fd, 0);
    idle.push_back(fd);
  }
  for (int round = 0; round < 3; ++round) {
    swaplink::SocketMultiplex multiplex(location, ::getuid(), "");
    EXPECT_EQ(swaplink::check_swap_resident(multiplex).swap_resident, 1) << "round " << round;
  }
  stop();  // the count of dropped connections is noted by the time the loop ends
  EXPECT_TRUE(log.mentions("that waited longest without a request"));
  for (int fd : idle) ::close(fd);
}

// The checks of many callers at once, each from a thread of its own: every one answered.
int checks_answered(const SwapSocketLocation& location, int callers) {
  std::atomic<int> answered = 0;
  std::atomic<bool> go = false;
  std::vector<std::thread> threads;
  for (int i = 0; i < callers; ++i) {
    threads.emplace_back([&] {
      while (!go) std::this_thread::yield();
      swaplink::SocketMultiplex multiplex(location, ::getuid(), "");
      if (swaplink::check_swap_resident(multiplex).swap_resident == 1) ++answered;
    });
  }
  go = true;
  for (std::thread& thread : threads) thread.join();
  return answered;
}

TEST_F(ResidentTest, FiveHundredSimultaneousChecksAreAllAnswered) {
  held_bound = connection_bound(raise_descriptor_limit());
  start();
  EXPECT_EQ(checks_answered(location, 500), 500);
}

// A flood of connections that send nothing, far more than are held, while genuine
// callers check: each of them is answered (how fast is the bench's matter).
TEST_F(ResidentTest, EveryCheckIsAnsweredDuringAFloodOfIdleConnections) {
  const std::size_t limit = raise_descriptor_limit();
  held_bound = connection_bound(limit);
  // The flood keeps as many of its own connections open as this process can spare.
  constexpr std::size_t FLOOD = 10000;
  const std::size_t spare = limit > held_bound + 256 ? limit - held_bound - 256 : 0;
  const std::size_t flood_open = std::min(FLOOD, spare);
  if (flood_open < 2 * held_bound) GTEST_SKIP() << "a descriptor limit of " << limit << " is too low for the flood";
  start();
  std::atomic<bool> flooding = true;
  std::atomic<std::size_t> made = 0;
  std::thread flood([&] {
    std::deque<int> open;
    while (flooding && made < FLOOD) {
      const int fd = idle_connection(location.socket);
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
  int answered = 0;
  int asked = 0;
  while (made < FLOOD) {
    swaplink::SocketMultiplex multiplex(location, ::getuid(), "");
    ++asked;
    if (swaplink::check_swap_resident(multiplex).swap_resident == 1) ++answered;
  }
  flooding = false;
  flood.join();
  EXPECT_GT(asked, 0);
  EXPECT_EQ(answered, asked);
  EXPECT_EQ(made, FLOOD);
}

TEST(ConnectionBound, FollowsTheDescriptorLimit) {
  EXPECT_EQ(connection_bound(20), CONNECTION_FLOOR);
  EXPECT_EQ(connection_bound(1024), 1024 - CONNECTION_RESERVE);
  EXPECT_EQ(connection_bound(1u << 20), CONNECTION_CAP);
}

TEST_F(ResidentTest, AnotherUsersConnectionIsRefused) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to connect as another user";
  start();
  // The directory is private, so the stranger is let in only for this test.
  ::chmod(dir.path().c_str(), 0711);
  ::chmod(location.directory.c_str(), 0711);
  ::chmod(location.socket.c_str(), 0666);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (::setresgid(65534, 65534, 65534) != 0 || ::setresuid(65534, 65534, 65534) != 0) ::_exit(2);
    const int fd = ::socket(AF_UNIX, SOCK_SEQPACKET, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    location.socket.copy(address.sun_path, sizeof address.sun_path - 1);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) ::_exit(3);
    const Bytes frame = *swaplink::encode_request(
        swaplink::call_request({0x5453, 0, 0, 0, 0, 0}, Bytes{'S', 'W', 'A', 'P', 'X', 'X', 'X', 'X', 0}, {}, ""));
    ::send(fd, frame.data(), frame.size(), MSG_NOSIGNAL);
    std::uint8_t reply[512];
    // The swapper closes the connection without a word (an end, or a reset: the
    // request was never read).
    ::_exit(::recv(fd, reply, sizeof reply, 0) <= 0 ? 0 : 4);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_TRUE(log.mentions("refused a connection of user 65534"));
  ::chmod(location.directory.c_str(), 0700);
  // And the client refuses a directory that others may enter.
  ::chmod(location.directory.c_str(), 0755);
  swaplink::SocketMultiplex multiplex(location, ::getuid(), "");
  EXPECT_EQ(swaplink::check_swap_resident(multiplex).swap_resident, 0);
  ::chmod(location.directory.c_str(), 0700);
}

TEST_F(ResidentTest, RemovalUnbindsRemovesTheSocketAndEndsTheLoop) {
  start();
  swaplink::WireRequest request;
  request.kind = swaplink::WireKind::REMOVE;
  const auto reply = raw_exchange(*swaplink::encode_request(request));
  ASSERT_TRUE(reply);
  // By the time the answer arrives, the key and the socket are gone.
  EXPECT_EQ(host.orders.back(), "unbind M-q");
  EXPECT_NE(::access(location.socket.c_str(), F_OK), 0);
  loop.join();
}

TEST(SocketMultiplexTest, NoSwapperOrNoAnswerIsNobodyResident) {
  TempDir dir;
  SwapSocketLocation location;
  location.directory = dir.path().string();
  location.socket = location.directory + "/swap.sock";
  auto unchanged = [&](std::chrono::milliseconds timeout) {
    swaplink::SocketMultiplex multiplex(location, ::getuid(), "%1", timeout);
    platform::Registers regs{0x5453, 0, 0, 0, 0, 0};
    Bytes ds_si{'S', 'W', 'A', 'P', 'X', 'X', 'X', 'X', 0};
    Bytes es_di(4, 9);
    multiplex.call(regs, ds_si, es_di);
    return regs == platform::Registers{0x5453, 0, 0, 0, 0, 0} && es_di == Bytes(4, 9);
  };
  EXPECT_TRUE(unchanged(std::chrono::milliseconds(200)));  // no socket at all

  // A listener that never answers.
  std::string problem;
  const int fd = open_listening_socket(location.socket, problem);
  ASSERT_GE(fd, 0) << problem;
  const auto before = std::chrono::steady_clock::now();
  EXPECT_TRUE(unchanged(std::chrono::milliseconds(200)));
  EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(2));
  ::close(fd);
}

}  // namespace
}  // namespace quilmar::swap
