// Forming the look-up program's path from a directory and back.
#include "swaplink/lookup_path.h"

#include "text/charmap.h"

namespace quilmar::swaplink {

std::string make_lookup_path(std::string_view directory) {
  std::string path = text::ascii_upper(directory);
  // "c:\wp" gives "C:\WP\QUILMAR.EXE"; "c:\" already ends with the separator and gives
  // "C:\QUILMAR.EXE".
  if (path.empty() || path.back() != '\\') path += '\\';
  path += LOOKUP_PROGRAM_NAME;
  return path;
}

std::string lookup_dir_of(std::string_view stored_path) {
  std::string dir = text::ascii_upper(stored_path);
  const std::size_t last = dir.rfind('\\');
  // "C:\QUILMAR.EXE" gives "C:" without the root's '\', which make_lookup_path adds again.
  if (last != std::string::npos) dir.resize(last);
  return dir;
}

std::string trim_trailing_space(std::string_view text) {
  // Text made only of such characters brings end to 0 and gives an empty string; leading ones
  // stay.
  std::size_t end = text.size();
  while (end > 0) {
    const char c = text[end - 1];
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n' && c != '\v' && c != '\f') break;
    --end;
  }
  return std::string(text.substr(0, end));
}

}  // namespace quilmar::swaplink
