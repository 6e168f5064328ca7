// Resolution of DOS-style paths against the real directory tree: part by part, with
// case-insensitive matching and backtracking over the candidates of each part.
#include "platform/dos_path.h"

#include <algorithm>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/regular_file.h"
#include "text/charmap.h"

namespace quilmar::platform {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view DOS_PROGRAM_NAME = "QUILMAR.EXE";
constexpr std::string_view PROGRAM_NAME = "quilmar";
// Guards against a pathological tree where many names differ only in case.
constexpr int CANDIDATE_LIMIT = 4096;

using text::equal_ignoring_ascii_case;

bool has_drive(std::string_view path) {
  // Only an ASCII letter before the colon makes a drive, so "1:X" is kept whole as a name.
  if (path.size() < 2 || path[1] != ':') return false;
  const unsigned char letter = text::to_ascii_upper(static_cast<unsigned char>(path[0]));
  return letter >= 'A' && letter <= 'Z';
}

std::vector<std::string> split_parts(std::string_view path) {
  std::vector<std::string> parts;
  std::string part;
  for (char c : path) {
    if (c == '\\' || c == '/') {
      // Empty parts are dropped, so "A\\B/" with its doubled and trailing separators gives "A" and
      // "B". A leading separator is lost as well, which is why resolve looks for it in the text
      // itself.
      if (!part.empty()) parts.push_back(std::move(part));
      part.clear();
    } else {
      part += c;
    }
  }
  if (!part.empty()) parts.push_back(std::move(part));
  return parts;
}

bool matches(std::string_view entry, std::string_view part, bool last) {
  if (equal_ignoring_ascii_case(entry, part)) return true;
  // The DOS program name also stands for the executable, but only as the last part, so a directory
  // on the way is not matched like this.
  return last && equal_ignoring_ascii_case(part, DOS_PROGRAM_NAME) && equal_ignoring_ascii_case(entry, PROGRAM_NAME);
}

// The entries of dir that the part may name, exact spelling first, then the others in
// name order (a DOS program name before the executable's name).
std::vector<fs::path> candidates(const fs::path& dir, const std::string& part, bool last) {
  std::vector<fs::path> found;
  std::error_code error;
  // Directory iteration leaves these two names out, so they are passed through directly.
  if (part == "." || part == "..") {
    found.push_back(dir / part);
    return found;
  }
  // The exact name is tested on its own, so it is still found in a directory that may be entered
  // but not listed.
  if (fs::exists(dir / part, error)) found.push_back(dir / part);
  fs::directory_iterator entries(dir, error);
  if (error) return found;
  std::vector<fs::path> others;
  for (const auto& entry : entries) {
    const std::string name = entry.path().filename().string();
    // The exact spelling was handled above; leaving it out here prevents a second try of the same
    // entry.
    if (name != part && matches(name, part, last)) others.push_back(entry.path());
  }
  std::sort(others.begin(), others.end(), [](const fs::path& a, const fs::path& b) {
    const bool a_program = equal_ignoring_ascii_case(a.filename().string(), PROGRAM_NAME);
    const bool b_program = equal_ignoring_ascii_case(b.filename().string(), PROGRAM_NAME);
    // The executable's name goes last. Plain order would put "quilmar" before "quilmar.exe", its
    // own prefix.
    if (a_program != b_program) return b_program;
    return a < b;
  });
  found.insert(found.end(), others.begin(), others.end());
  return found;
}

bool readable_file(const fs::path& path) {
  const int fd = open_regular_file(path.string(), O_RDONLY);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

enum class Want { ANYTHING, READABLE_FILE };

std::optional<fs::path> resolve_from(const fs::path& dir, const std::vector<std::string>& parts, std::size_t index,
                                     Want want, int& budget) {
  const bool last = index + 1 == parts.size();
  for (const fs::path& candidate : candidates(dir, parts[index], last)) {
    // The budget is shared by reference through the whole recursion, so it limits the complete
    // search, not each directory. Once spent, it stays negative and every outer level stops at its
    // next candidate.
    if (--budget < 0) return std::nullopt;
    std::error_code error;
    if (last) {
      // When a readable file is wanted, a directory or unreadable file of that name does not end
      // the search; another spelling may still fit.
      if (want == Want::ANYTHING || readable_file(candidate)) return candidate;
      continue;
    }
    if (!fs::is_directory(candidate, error)) continue;
    // A directory that leads nowhere is not final: for "DATA\X" with both "DATA" and "data"
    // present, "data" is tried when "DATA" holds no match.
    if (auto found = resolve_from(candidate, parts, index + 1, want, budget)) return found;
  }
  return std::nullopt;
}

std::optional<fs::path> resolve(std::string_view dos_path, std::string_view current_dir, Want want) {
  std::string_view rest = dos_path;
  // The drive letter selects nothing: "C:\DOCS" and "D:\DOCS" both start at the root, and
  // "C:NOTES" is relative to the current directory.
  if (has_drive(rest)) rest.remove_prefix(2);
  const std::vector<std::string> parts = split_parts(rest);
  // A path of separators or a drive alone names no entry. This return also guarantees that
  // resolve_from has a part to read at index 0.
  if (parts.empty()) return std::nullopt;
  fs::path start;
  if (!rest.empty() && (rest.front() == '\\' || rest.front() == '/')) {
    start = "/";
  } else if (!current_dir.empty()) {
    start = fs::path(current_dir);
  } else {
    std::error_code error;
    // The process's own directory is used only when the caller gave none; if it cannot be read,
    // the path does not resolve.
    start = fs::current_path(error);
    if (error) return std::nullopt;
  }
  int budget = CANDIDATE_LIMIT;
  return resolve_from(start, parts, 0, want, budget);
}

}  // namespace

std::optional<std::string> resolve_dos_path(std::string_view dos_path, std::string_view current_dir) {
  // Directories and unreadable files count here as well, unlike in dos_file_exists.
  const auto found = resolve(dos_path, current_dir, Want::ANYTHING);
  if (!found) return std::nullopt;
  return found->string();
}

bool dos_file_exists(std::string_view dos_path, std::string_view current_dir) {
  return resolve(dos_path, current_dir, Want::READABLE_FILE).has_value();
}

}  // namespace quilmar::platform
