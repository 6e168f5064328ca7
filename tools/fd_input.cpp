// Reads from a file descriptor into the buffer when it runs dry; interrupted reads are
// resumed, and an error ends the input as the end of the file does.
#include "tools/fd_input.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace quilmar::tools {

FdInput::int_type FdInput::underflow() {
  if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
  if (!buffer_) buffer_ = std::make_unique<char[]>(BUFFER_SIZE);
  ssize_t got;
  do {
    got = ::read(fd_, buffer_.get(), BUFFER_SIZE);
  } while (got < 0 && errno == EINTR);
  if (got <= 0) {
    setg(buffer_.get(), buffer_.get(), buffer_.get());
    return traits_type::eof();
  }
  setg(buffer_.get(), buffer_.get(), buffer_.get() + got);
  return traits_type::to_int_type(*gptr());
}

bool FdInput::holds_line() const {
  return gptr() < egptr() && std::memchr(gptr(), '\n', static_cast<std::size_t>(egptr() - gptr())) != nullptr;
}

}  // namespace quilmar::tools
