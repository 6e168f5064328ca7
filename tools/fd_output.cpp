// Buffered writes to a file descriptor; interrupted writes are resumed.
#include "tools/fd_output.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace quilmar::tools {

FdOutput::FdOutput(int fd) : fd_(fd) { setp(buffer_.data(), buffer_.data() + buffer_.size()); }

FdOutput::~FdOutput() { drain(); }

// Sends what lies between pbase and pptr, going on after short writes. The first failure clears
// ok_ for good, and the buffer is emptied even then, so later output is dropped instead of piling
// up.
bool FdOutput::drain() {
  const char* at = pbase();
  const char* end = pptr();
  while (ok_ && at < end) {
    const ssize_t wrote = ::write(fd_, at, static_cast<std::size_t>(end - at));
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) {
      ok_ = false;
      break;
    }
    at += wrote;
  }
  setp(buffer_.data(), buffer_.data() + buffer_.size());
  return ok_;
}

FdOutput::int_type FdOutput::overflow(int_type c) {
  if (!drain()) return traits_type::eof();
  // The drain has made room for c. An eof argument asks for the flush alone; not_eof then returns
  // some other value, so that success doesn't look like failure.
  if (!traits_type::eq_int_type(c, traits_type::eof())) {
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
  }
  return traits_type::not_eof(c);
}

int FdOutput::sync() { return drain() ? 0 : -1; }

std::streamsize FdOutput::xsputn(const char* text, std::streamsize count) {
  std::streamsize done = 0;
  while (done < count) {
    // Text longer than the buffer goes out in pieces; after a failure the caller gets the count
    // taken so far.
    if (pptr() == epptr() && !drain()) return done;
    const std::streamsize room = epptr() - pptr();
    const std::streamsize part = count - done < room ? count - done : room;
    std::memcpy(pptr(), text + done, static_cast<std::size_t>(part));
    pbump(static_cast<int>(part));
    done += part;
  }
  return done;
}

}  // namespace quilmar::tools
