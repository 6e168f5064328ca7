// POSIX file access for the dictionary: open a regular file read-only, read its pieces on
// first demand. Interrupted reads are resumed.
#include "dictionary/dictionary_file.h"

#include "dictionary/format.h"

#include <cerrno>
#include <fcntl.h>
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

DictionaryFile::~DictionaryFile() { close(); }

DictionaryFile::DictionaryFile(DictionaryFile&& other) noexcept { *this = std::move(other); }

DictionaryFile& DictionaryFile::operator=(DictionaryFile&& other) noexcept {
  if (this != &other) {
    close();
    fd_ = std::exchange(other.fd_, -1);
    length_ = std::exchange(other.length_, 0);
    bytes_ = std::move(other.bytes_);
    piece_state_ = std::move(other.piece_state_);
    other.piece_state_.clear();
    sections_ = std::move(other.sections_);
    other.sections_.clear();
    checksums_ = std::exchange(other.checksums_, std::nullopt);
    damage_ = std::exchange(other.damage_, Damage::none);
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
  try {
    // Pages of pieces never read take no memory; an empty file needs none.
    if (length > 0) bytes_ = reserve_pages(static_cast<std::size_t>(length));
    piece_state_.assign(static_cast<std::size_t>((length + PIECE_SIZE - 1) / PIECE_SIZE), PIECE_UNREAD);
  } catch (const std::bad_alloc&) {
    ::close(fd);
    bytes_.reset();
    piece_state_.clear();
    return Damage::unreadable;
  }
  fd_ = fd;
  length_ = length;
  const Damage sections = read_sections();
  if (sections != Damage::none) close();
  return sections;
}

// The directory and the checksum table, when the file ends in a directory.
Damage DictionaryFile::read_sections() {
  static_assert(PIECE_SIZE == sections::CHECKSUM_PIECE_SIZE, "a checksum piece is a piece of the file");
  if (length_ < 8 + format::HEADER_PROBE_SIZE) return Damage::none;
  std::uint8_t last_8[8];
  std::uint8_t total[3];
  if (!read_direct(length_ - 8, last_8) || !read_direct(format::TOTAL_SIZE_AT, total)) return Damage::unreadable;
  std::uint32_t directory_at = 0;
  const auto found = sections::directory_offset(last_8, length_, directory_at);
  if (found == sections::DirectoryState::NONE) return Damage::none;
  if (found == sections::DirectoryState::DAMAGED) return Damage::bad_sections;
  std::vector<std::uint8_t> directory(static_cast<std::size_t>(length_ - directory_at));
  if (directory.size() > sections::DIRECTORY_HEAD + sections::ENTRY_SIZE * sections::MAX_SECTIONS + sections::TRAILER_SIZE) {
    return Damage::bad_sections;
  }
  if (!read_direct(directory_at, directory)) return Damage::unreadable;
  if (sections::read_directory(directory, directory_at, format::read_u24(total, 0), sections_) !=
      sections::DirectoryState::FOUND) {
    return Damage::bad_sections;
  }
  const sections::Section* table = sections::find_section(sections_, sections::CHECKSUM_SECTION);
  if (table == nullptr) return Damage::none;
  std::vector<std::uint8_t> bytes(table->length);
  if (!read_direct(table->offset, bytes)) return Damage::unreadable;
  if (sections::crc32(bytes) != table->crc) return Damage::bad_sections;
  checksums_ = sections::read_checksums(bytes, table->offset);
  if (!checksums_) return Damage::bad_sections;
  return Damage::none;
}

Damage DictionaryFile::verify_load_image(std::span<const std::uint8_t> from_start) const {
  if (!checksums_) return Damage::none;
  const std::uint32_t length = checksums_->head_length;
  std::uint32_t crc = sections::crc32(from_start.first(std::min<std::size_t>(length, from_start.size())));
  if (from_start.size() < length) {
    std::vector<std::uint8_t> rest(length - from_start.size());
    if (!read_direct(from_start.size(), rest)) return Damage::unreadable;
    crc = sections::crc32(rest, crc);
  }
  return crc == checksums_->head_crc ? Damage::none : Damage::bad_checksum;
}

void DictionaryFile::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  length_ = 0;
  bytes_.reset();
  piece_state_.clear();
  sections_.clear();
  checksums_.reset();
  damage_ = Damage::none;
}

bool DictionaryFile::load_pieces(std::size_t first, std::size_t last) {
  // Each run of unread pieces is read with one call, then each piece checked alone.
  for (std::size_t piece = first; piece <= last;) {
    if (piece_state_[piece] != PIECE_UNREAD) {
      ++piece;
      continue;
    }
    std::size_t run_end = piece;
    while (run_end + 1 <= last && piece_state_[run_end + 1] == PIECE_UNREAD) ++run_end;
    const std::uint64_t at = std::uint64_t{piece} * PIECE_SIZE;
    const auto size = static_cast<std::size_t>(std::min<std::uint64_t>((run_end - piece + 1) * PIECE_SIZE, length_ - at));
    const bool read = pread_exact(fd_, at, bytes_.get() + at, size);
    for (; piece <= run_end; ++piece) piece_state_[piece] = read && piece_sound(piece) ? PIECE_READ : PIECE_FAILED;
  }
  for (std::size_t piece = first; piece <= last; ++piece)
    if (piece_state_[piece] != PIECE_READ) return false;
  return true;
}

bool DictionaryFile::piece_sound(std::size_t piece) {
  // The checksum covers the piece up to the checksum section; what lies after that was
  // checked against the directory at opening.
  if (!checksums_ || piece >= checksums_->pieces.size()) return true;
  const std::uint64_t at = std::uint64_t{piece} * PIECE_SIZE;
  const auto size = static_cast<std::size_t>(std::min<std::uint64_t>(PIECE_SIZE, length_ - at));
  const auto covered = static_cast<std::size_t>(std::min<std::uint64_t>(size, checksums_->covered - at));
  if (sections::crc32({bytes_.get() + at, covered}) == checksums_->pieces[piece]) return true;
  if (damage_ == Damage::none) damage_ = Damage::bad_checksum;
  return false;
}

std::optional<std::span<const std::uint8_t>> DictionaryFile::region(std::uint64_t offset, std::uint64_t length) {
  if (fd_ < 0 || offset > length_ || length > length_ - offset) return std::nullopt;
  if (length > 0) {
    const auto last = static_cast<std::size_t>((offset + length - 1) / PIECE_SIZE);
    if (!load_pieces(static_cast<std::size_t>(offset / PIECE_SIZE), last)) return std::nullopt;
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
