// An input stream buffer over a file descriptor. Its buffer is made on the first read, so
// a run that never reads its input (words given as arguments) spends nothing on it; a run
// that reads standard input line by line reads it in large pieces.
#pragma once

#include <cstddef>
#include <memory>
#include <streambuf>

namespace quilmar::tools {

class FdInput : public std::streambuf {
 public:
  explicit FdInput(int fd) : fd_(fd) {}
  FdInput(const FdInput&) = delete;
  FdInput& operator=(const FdInput&) = delete;

  // True when what is read already holds a whole line, so that the next line can be had
  // without waiting for the writer (answers to earlier lines can wait to be flushed).
  bool holds_line() const;

 protected:
  int_type underflow() override;

 private:
  static constexpr std::size_t BUFFER_SIZE = 64 * 1024;

  int fd_;
  std::unique_ptr<char[]> buffer_;
};

}  // namespace quilmar::tools
