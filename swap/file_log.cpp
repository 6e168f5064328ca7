// The swapper's log file: sanitised, cut lines with a time stamp, renamed when large.
#include "swap/file_log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>

#include "platform/regular_file.h"

namespace quilmar::swap {

// Caller text goes through log_line, which makes it one printable line, and note adds time and
// process id and appends it with one write. note checks the size first, so the file passes the
// limit by a line before it is renamed. If no file is open, note does nothing.
std::string log_line(std::string_view text) {
  std::string line;
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (line.size() >= LOG_LINE_LIMIT) break;
    // The backslash is escaped as well, so a "\x0A" in the log always stands for a byte and never
    // for typed text.
    if (c >= 0x20 && c < 0x7F && c != '\\') {
      line += static_cast<char>(c);
    } else {
      char escaped[5];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
      line += escaped;
    }
  }
  // An escape begun at 199 bytes ends at 203; this cuts it back to 200, possibly in mid-escape.
  if (line.size() > LOG_LINE_LIMIT) line.resize(LOG_LINE_LIMIT);
  return line;
}

FileLog::FileLog(std::string path) : path_(std::move(path)) { open_file(); }

FileLog::~FileLog() {
  if (fd_ >= 0) ::close(fd_);
}

void FileLog::open_file() {
  // A FIFO in the log's place would block the swapper until something reads it.
  fd_ = platform::open_regular_file(path_, O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW, 0600);
}

void FileLog::note(std::string_view text) {
  if (fd_ < 0) return;
  struct stat st {};
  if (::fstat(fd_, &st) == 0 && st.st_size > LOG_SIZE_LIMIT) {
    const std::string old = path_ + ".old";
    if (::rename(path_.c_str(), old.c_str()) == 0) {
      const int previous = fd_;
      open_file();
      // The tmux commands write their errors to the log's descriptor number; keep it.
      if (fd_ >= 0 && ::dup3(fd_, previous, O_CLOEXEC) >= 0) {
        ::close(fd_);
        // previous now refers to the new file, so the number seen by holders of descriptor() has
        // not changed.
        fd_ = previous;
      } else {
        ::close(previous);
      }
      if (fd_ < 0) return;
    }
  }
  char stamp[32] = "";
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  if (::localtime_r(&now, &local)) std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &local);
  const std::string line = std::string(stamp) + " swap[" + std::to_string(::getpid()) + "] " + log_line(text) + "\n";
  [[maybe_unused]] const ssize_t written = ::write(fd_, line.data(), line.size());
}

}  // namespace quilmar::swap
