// An output stream buffer over a file descriptor: text gathers in one 64 KiB buffer and
// goes out in a write call only when it is full or flushed, so a run of many look-ups
// makes a handful of system calls instead of one per line.
#pragma once

#include <array>
#include <streambuf>

namespace quilmar::tools {

class FdOutput : public std::streambuf {
 public:
  explicit FdOutput(int fd);
  ~FdOutput() override;
  FdOutput(const FdOutput&) = delete;
  FdOutput& operator=(const FdOutput&) = delete;

  // False once a write failed (a closed pipe, a full disk).
  bool ok() const { return ok_; }

 protected:
  int_type overflow(int_type c) override;
  int sync() override;
  std::streamsize xsputn(const char* text, std::streamsize count) override;

 private:
  bool drain();

  int fd_;
  bool ok_ = true;
  std::array<char, 64 * 1024> buffer_;
};

}  // namespace quilmar::tools
