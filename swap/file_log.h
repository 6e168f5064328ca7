// FileLog: the swapper's log file, one line per event with its time.
//
// Lines are cut at 200 bytes and every byte outside printable ASCII is written as
// "\xHH", so that nothing a caller sent can break a line or reach a terminal that shows
// the log. When the file has grown past 256 KiB it is renamed to <path>.old and begun
// anew. The file is opened owner-only and never through a symbolic link.
#pragma once

#include <string>
#include <string_view>

#include "swap/swap_host.h"

namespace quilmar::swap {

inline constexpr std::size_t LOG_LINE_LIMIT = 200;
inline constexpr long LOG_SIZE_LIMIT = 256 * 1024;

// The line as the log writes it (without time and line end).
std::string log_line(std::string_view text);

class FileLog final : public SwapLog {
 public:
  explicit FileLog(std::string path);
  ~FileLog() override;
  FileLog(const FileLog&) = delete;
  FileLog& operator=(const FileLog&) = delete;

  void note(std::string_view line) override;
  // The open file, for the error output of the tmux commands; -1 when it could not be opened.
  int descriptor() const { return fd_; }

 private:
  void open_file();

  std::string path_;
  int fd_ = -1;
};

}  // namespace quilmar::swap
