// POSIX file access for the dictionary: open a regular file read-only, read its pieces on
// first demand. Interrupted reads are resumed.
#include "dictionary/dictionary_file.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <new>
#include <utility>

namespace quilmar::dictionary {
namespace {

// Reserves anonymous memory the size of the file at opening and fills it in pieces of PIECE_SIZE
// bytes as regions are asked for. Each piece goes from unread to read or failed once and keeps
// that state until the file is closed. region() checks the range, has load_piece() read what is
// missing and returns a view into the reservation, which close() or another open() ends.
// read_exact() copies from such a view, while read_direct() leaves memory and piece states alone.
enum : std::uint8_t { PIECE_UNREAD = 0, PIECE_READ = 1, PIECE_FAILED = 2 };

bool pread_exact(int fd, std::uint64_t offset, std::uint8_t* out, std::size_t size) {
  std::size_t done = 0;
  while (done < size) {
    const ssize_t got = ::pread(fd, out + done, size - done, static_cast<off_t>(offset + done));
    if (got < 0 && errno == EINTR) continue;
    // A result of 0 is the end of the file, met when it shrank after opening; going on would loop
    // forever.
    if (got <= 0) return false;
    done += static_cast<std::size_t>(got);
  }
  return true;
}

}  // namespace

void PageUnmap::operator()(std::uint8_t* bytes) const { ::munmap(bytes, size); }

DictionaryFile::~DictionaryFile() { close(); }

DictionaryFile::DictionaryFile(DictionaryFile&& other) noexcept { *this = std::move(other); }

// The reservation changes owner without moving in memory, so spans taken from other stay valid.
// What this object held is released first, and other is left closed.
DictionaryFile& DictionaryFile::operator=(DictionaryFile&& other) noexcept {
  if (this != &other) {
    close();
    fd_ = std::exchange(other.fd_, -1);
    length_ = std::exchange(other.length_, 0);
    bytes_ = std::move(other.bytes_);
    piece_state_ = std::move(other.piece_state_);
    other.piece_state_.clear();
  }
  return *this;
}

Damage DictionaryFile::open(const std::string& path) {
  close();
  int fd;
  do {
    // Non-blocking, so that a pipe given as the file does not wait for a writer.
    fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return Damage::not_openable;
  struct stat info;
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size < 0) {
    ::close(fd);
    return Damage::not_openable;
  }
  const auto length = static_cast<std::uint64_t>(info.st_size);
  // Both the reservation and the piece table can run out of memory; the members are set only after
  // both succeed, so a failure leaves the object closed.
  try {
    // Pages of pieces never read take no memory; an empty file needs none.
    if (length > 0) {
      const auto size = static_cast<std::size_t>(length);
      void* pages = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
      if (pages == MAP_FAILED) throw std::bad_alloc();
      bytes_ = std::unique_ptr<std::uint8_t[], PageUnmap>(static_cast<std::uint8_t*>(pages), PageUnmap{size});
    }
    // Rounds up so that a partial last piece counts: 10,000 bytes give 3 pieces, the last holding
    // 1,808.
    piece_state_.assign(static_cast<std::size_t>((length + PIECE_SIZE - 1) / PIECE_SIZE), PIECE_UNREAD);
  } catch (const std::bad_alloc&) {
    ::close(fd);
    bytes_.reset();
    piece_state_.clear();
    return Damage::unreadable;
  }
  fd_ = fd;
  length_ = length;
  return Damage::none;
}

void DictionaryFile::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  length_ = 0;
  bytes_.reset();
  piece_state_.clear();
}

bool DictionaryFile::load_piece(std::size_t piece) {
  // A reference, so the outcome is stored in the table; a failed piece is not tried again.
  std::uint8_t& state = piece_state_[piece];
  if (state == PIECE_UNREAD) {
    const std::uint64_t at = std::uint64_t{piece} * PIECE_SIZE;
    const auto size = static_cast<std::size_t>(std::min<std::uint64_t>(PIECE_SIZE, length_ - at));
    state = pread_exact(fd_, at, bytes_.get() + at, size) ? PIECE_READ : PIECE_FAILED;
  }
  return state == PIECE_READ;
}

std::optional<std::span<const std::uint8_t>> DictionaryFile::region(std::uint64_t offset, std::uint64_t length) {
  // Offset is tested first so that the subtraction cannot wrap, and no sum is formed that could
  // overflow.
  if (fd_ < 0 || offset > length_ || length > length_ - offset) return std::nullopt;
  if (length > 0) {
    // The piece holding the last byte: 200 bytes from offset 4,000 end at 4,199, so pieces 0 and 1
    // are loaded.
    const auto last = static_cast<std::size_t>((offset + length - 1) / PIECE_SIZE);
    for (auto piece = static_cast<std::size_t>(offset / PIECE_SIZE); piece <= last; ++piece)
      if (!load_piece(piece)) return std::nullopt;
  }
  return std::span<const std::uint8_t>(bytes_.get() + offset, static_cast<std::size_t>(length));
}

bool DictionaryFile::read_direct(std::uint64_t offset, std::span<std::uint8_t> out) const {
  if (fd_ < 0 || offset > length_ || out.size() > length_ - offset) return false;
  return pread_exact(fd_, offset, out.data(), out.size());
}

bool DictionaryFile::read_exact(std::uint64_t offset, std::span<std::uint8_t> out) {
  const auto bytes = region(offset, out.size());
  if (!bytes) return false;
  std::copy(bytes->begin(), bytes->end(), out.begin());
  return true;
}

}  // namespace quilmar::dictionary
