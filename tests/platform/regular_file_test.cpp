// Opening and reading only regular files: a FIFO without a writer, a directory, a
// device or a socket is refused at once instead of blocking or reading forever.
#include "platform/regular_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>

#include "support/temp_dir.h"

namespace quilmar::platform {
namespace {

namespace fs = std::filesystem;

// A socket bound at path, kept open while the object lives.
class BoundSocket {
 public:
  explicit BoundSocket(const std::string& path) : fd_(::socket(AF_UNIX, SOCK_STREAM, 0)) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    bound_ = ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  }
  ~BoundSocket() { ::close(fd_); }
  BoundSocket(const BoundSocket&) = delete;
  BoundSocket& operator=(const BoundSocket&) = delete;
  bool bound() const { return bound_; }

 private:
  int fd_;
  bool bound_ = false;
};

TEST(RegularFile, OnlyARegularFileIsOpened) {
  test_support::TempDir dir;
  dir.write("plain", "contents");
  ASSERT_EQ(::mkfifo(dir.file("fifo").c_str(), 0600), 0);
  fs::create_directory(dir.file("folder"));
  fs::create_symlink(dir.file("plain"), dir.file("link"));
  fs::create_symlink(dir.file("fifo"), dir.file("link-to-fifo"));
  const std::string socket_path = dir.file("socket").string();
  const BoundSocket socket(socket_path);
  ASSERT_TRUE(socket.bound());
  struct Case {
    std::string path;
    int error;  // 0: opened
  };
  const Case cases[] = {
      {dir.file("plain").string(), 0},
      {dir.file("link").string(), 0},
      {dir.file("fifo").string(), EINVAL},
      {dir.file("link-to-fifo").string(), EINVAL},
      {dir.file("folder").string(), EISDIR},
      {socket_path, ENXIO},  // a socket cannot be opened at all
      {"/dev/zero", EINVAL},
      {"/dev/null", EINVAL},
      {dir.file("missing").string(), ENOENT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    errno = 0;
    const int fd = open_regular_file(c.path, O_RDONLY);
    if (c.error == 0) {
      ASSERT_GE(fd, 0);
      EXPECT_EQ(::fcntl(fd, F_GETFL) & O_NONBLOCK, 0);  // handed back blocking
      ::close(fd);
    } else {
      EXPECT_EQ(fd, -1);
      EXPECT_EQ(errno, c.error);
    }
    const auto content = read_regular_file(c.path, 100);
    EXPECT_EQ(content.has_value(), c.error == 0);
    if (content) {
      EXPECT_EQ(*content, "contents");
    }
  }
}

TEST(RegularFile, ReadingStopsAtTheLimit) {
  test_support::TempDir dir;
  const std::string big(70000, 'x');
  dir.write("big", big);
  const std::string path = dir.file("big").string();
  EXPECT_EQ(read_regular_file(path, big.size()), big);
  errno = 0;
  EXPECT_EQ(read_regular_file(path, big.size() - 1), std::nullopt);
  EXPECT_EQ(errno, EFBIG);
  EXPECT_EQ(read_regular_file_head(path, 10), std::string(10, 'x'));
  EXPECT_EQ(read_regular_file_head(path, 100000), big);
  dir.write("empty", "");
  EXPECT_EQ(read_regular_file(dir.file("empty").string(), 0), "");
}

TEST(RegularFile, ReadWriteOpeningRefusesAFifoToo) {
  // Opening a FIFO for reading and writing never blocks, but reading it would.
  test_support::TempDir dir;
  ASSERT_EQ(::mkfifo(dir.file("fifo").c_str(), 0600), 0);
  EXPECT_EQ(open_regular_file(dir.file("fifo").string(), O_RDWR), -1);
  EXPECT_EQ(errno, EINVAL);
}

}  // namespace
}  // namespace quilmar::platform
