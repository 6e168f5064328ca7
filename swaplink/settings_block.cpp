// Finding, reading and rewriting the settings block of SWAP.COM, and the command 07h
// record that carries the same settings to a resident SWAP.
#include "swaplink/settings_block.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <sstream>

#include "platform/regular_file.h"
#include "swaplink/swap_link.h"
#include "swaplink/key_tables.h"
#include "swaplink/word_processors.h"

namespace quilmar::swaplink {

namespace {

constexpr std::uint8_t ENTER_BYTES[] = {0x0D, 0x1C};
constexpr std::size_t END_BYTES = 4;  // two key codes 0000h
// SWAP.COM is a small program; a file far larger is not one, and is not read whole.
constexpr std::size_t SWAP_FILE_LIMIT = 1 << 20;
// Record bytes before the marker: 07h, number, count, shift mask, scan code, length.
constexpr std::size_t RECORD_HEAD = 6;

std::string swap_file_name(std::string_view program_dir) {
  std::string name(program_dir);
  name += SWAP_FILE_NAME;
  return name;
}

// The block start (offset of the byte before the marker's four), or nullopt when the
// marker is missing or lies too near the start of the file for its four bytes.
std::optional<std::uint64_t> find_block(std::istream& file) {
  const auto marker = find_marker(file);
  if (!marker || *marker < BLOCK_HEAD) return std::nullopt;
  return *marker - BLOCK_HEAD;
}

// Reads up to size bytes at offset; returns how many arrived.
std::size_t read_at(std::istream& file, std::uint64_t offset, std::uint8_t* into, std::size_t size) {
  file.clear();
  file.seekg(static_cast<std::streamoff>(offset));
  if (!file) return 0;
  file.read(reinterpret_cast<char*>(into), static_cast<std::streamsize>(size));
  return static_cast<std::size_t>(file.gcount());
}

// The path from the characters of the key codes read: up to Enter or 80 characters;
// key codes without a character are skipped before the first one, and end the text after it.
std::string path_from_keys(std::span<const std::uint8_t> keys) {
  std::string path;
  for (std::size_t i = 0; i + 1 < keys.size() && path.size() < STORED_PATH_LIMIT; i += 2) {
    const std::uint8_t c = keys[i];
    if (c == ENTER_BYTES[0]) break;
    if (c == 0) {
      if (path.empty()) continue;
      break;
    }
    path += static_cast<char>(c);
  }
  return path;
}

// The file behind fd, when it is a regular one, whole.
std::optional<std::string> read_whole(int fd) {
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  std::string content;
  char buffer[4096];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::nullopt;
    if (n == 0) return content;
    content.append(buffer, static_cast<std::size_t>(n));
  }
}

// Writes the block's bytes over the block of the file open on fd, which must hold all
// of them, and puts them on the disk.
int rewrite_block(int fd, const std::vector<std::uint8_t>& bytes) {
  const auto content = read_whole(fd);
  if (!content) return BLOCK_CANNOT_OPEN;
  std::istringstream file(*content);
  const auto block = find_block(file);
  if (!block || *block + bytes.size() > content->size()) return BLOCK_NOT_FOUND;
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::pwrite(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(*block + done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return BLOCK_CANNOT_OPEN;
    done += static_cast<std::size_t>(n);
  }
  return ::fsync(fd) == 0 ? BLOCK_OK : BLOCK_CANNOT_OPEN;
}

}  // namespace

std::optional<std::uint64_t> find_marker(std::istream& file) {
  std::array<std::uint8_t, MARKER_WINDOW> window{};
  const std::size_t marker_size = SETTINGS_MARKER.size();
  std::uint64_t position = 0;
  for (;;) {
    const std::size_t n = read_at(file, position, window.data(), window.size());
    if (n <= marker_size) return std::nullopt;
    for (std::size_t i = 0; i < n - marker_size; ++i) {
      if (std::equal(SETTINGS_MARKER.begin(), SETTINGS_MARKER.end(), window.begin() + static_cast<std::ptrdiff_t>(i))) {
        return position + i;
      }
    }
    position += n - marker_size;
  }
}

int read_settings_block(std::string_view program_dir, StoredSettings& settings) {
  // Only a regular file is read: a FIFO or a device in its place would never end.
  const auto content = platform::read_regular_file(swap_file_name(program_dir), SWAP_FILE_LIMIT);
  if (!content) return BLOCK_CANNOT_OPEN;
  std::istringstream file(*content);
  const auto block = find_block(file);
  if (!block) return BLOCK_NOT_FOUND;

  std::array<std::uint8_t, BLOCK_HEAD> head{};
  if (read_at(file, *block, head.data(), head.size()) != head.size()) return BLOCK_NOT_FOUND;
  const auto macro_count = static_cast<std::int8_t>(head[1]);
  if (macro_count < 0 || macro_count > MAX_MACRO_KEYS) return BLOCK_NOT_FOUND;

  std::array<std::uint8_t, PATH_KEY_AREA> keys{};
  const std::uint64_t path_start = *block + BLOCK_HEAD + SETTINGS_MARKER.size() + 2u * static_cast<unsigned>(macro_count);
  const std::size_t got = read_at(file, path_start, keys.data(), keys.size());

  settings.word_processor = head[0];
  settings.macro_count = macro_count;
  settings.shift_mask = head[2];
  settings.scan_code = head[3];
  settings.path = path_from_keys(std::span<const std::uint8_t>(keys.data(), got));
  return BLOCK_OK;
}

std::vector<std::uint8_t> path_to_keys(std::string_view text) {
  std::vector<std::uint8_t> keys;
  for (char c : text) {
    const auto code = key_of_character(static_cast<unsigned char>(c));
    if (!code) continue;
    keys.push_back(key_ascii(*code));
    keys.push_back(key_scan(*code));
  }
  return keys;
}

bool settings_fit(int word_processor, std::span<const std::uint8_t> path_keys) {
  const WordProcessorEntry* row = word_processor_row(word_processor);
  if (!row || path_keys.size() % 2 != 0) return false;
  return RECORD_HEAD + row->macro_length + path_keys.size() + sizeof ENTER_BYTES <= SETTINGS_RECORD_SIZE;
}

std::optional<std::vector<std::uint8_t>> block_bytes(int word_processor, std::uint8_t shift_mask,
                                                     std::uint8_t scan_code, std::span<const std::uint8_t> path_keys) {
  if (!settings_fit(word_processor, path_keys)) return std::nullopt;
  const WordProcessorEntry& row = *word_processor_row(word_processor);
  std::vector<std::uint8_t> bytes{static_cast<std::uint8_t>(word_processor), row.macro_count, shift_mask, scan_code};
  const auto macro = row.macro_bytes();
  bytes.insert(bytes.end(), macro.begin(), macro.end());
  bytes.insert(bytes.end(), path_keys.begin(), path_keys.end());
  bytes.insert(bytes.end(), std::begin(ENTER_BYTES), std::end(ENTER_BYTES));
  bytes.insert(bytes.end(), END_BYTES, 0x00);
  return bytes;
}

std::optional<SettingsRecord> make_settings_record(int word_processor, std::uint8_t shift_mask,
                                                   std::uint8_t scan_code, std::span<const std::uint8_t> path_keys) {
  if (!settings_fit(word_processor, path_keys)) return std::nullopt;
  const WordProcessorEntry& row = *word_processor_row(word_processor);
  SettingsRecord record{};
  record[0] = SWAP_SETTINGS;
  record[1] = static_cast<std::uint8_t>(word_processor);
  record[2] = row.macro_count;
  record[3] = shift_mask;
  record[4] = scan_code;
  record[5] = static_cast<std::uint8_t>((row.macro_length + path_keys.size() + sizeof ENTER_BYTES + END_BYTES) & 0xFF);
  auto out = record.begin() + RECORD_HEAD;
  const auto macro = row.macro_bytes();
  out = std::copy(macro.begin(), macro.end(), out);
  out = std::copy(path_keys.begin(), path_keys.end(), out);
  std::copy(std::begin(ENTER_BYTES), std::end(ENTER_BYTES), out);
  return record;
}

int write_settings_block(const BlockSettings& settings, std::span<const std::uint8_t> path_keys,
                         platform::Multiplex& multiplex) {
  const auto bytes = block_bytes(settings.word_processor, settings.shift_mask, settings.scan_code, path_keys);
  const auto record = make_settings_record(settings.word_processor, settings.shift_mask, settings.scan_code, path_keys);
  if (!bytes || !record) return BLOCK_REFUSED;

  // SWAP.COM itself, never what a symbolic link in its place points at.
  const int fd = platform::open_regular_file(swap_file_name(settings.program_dir), O_RDWR | O_NOFOLLOW);
  if (fd < 0) return BLOCK_CANNOT_OPEN;
  const int written = rewrite_block(fd, *bytes);
  if (::close(fd) != 0 && written == BLOCK_OK) return BLOCK_CANNOT_OPEN;
  if (written != BLOCK_OK) return written;

  if (settings.resident_handle) swap_send_settings(multiplex, *settings.resident_handle, *record);
  return BLOCK_OK;
}

}  // namespace quilmar::swaplink
