// Fuzz target for the QUILMAR.TXT reader: arbitrary bytes are written to a file, every
// section from 0 to 5 is loaded from it and every line is read back. Each load must end
// with 0 to 4 and leave only lines the loader can have kept.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "lookup/message_file.h"

namespace {

using quilmar::lookup::MessageTable;

void check(bool ok) {
  if (!ok) std::abort();
}

// A kept line is 1 to 79 bytes, without NUL, line ends, tabs or quotes.
void check_line(std::string_view line) {
  check(!line.empty() && line.size() <= quilmar::lookup::MESSAGE_LINE_LIMIT);
  check(line.find_first_of(std::string_view("\0\r\n\"\t", 5)) == std::string_view::npos);
}

void read_every_line(const MessageTable& table) {
  int present = 0;
  for (int n = -2; n <= quilmar::lookup::MESSAGE_TABLE_SIZE + 1; ++n) {
    const auto line = table.find_line(n);
    check(table.message_line(n) == line.value_or(std::string_view{}));
    if (line) {
      check(n == present);  // numbered without gaps from 0
      check_line(*line);
      ++present;
    }
    if (n >= quilmar::lookup::HELP_FIRST_LINE) check(table.help_line(n - quilmar::lookup::HELP_FIRST_LINE) == line);
  }
  check(present == table.line_count());
}

const std::string& file_path() {
  static const std::string path = "/tmp/fuzz_message_file." + std::to_string(::getpid()) + ".txt";
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::FILE* file = std::fopen(file_path().c_str(), "wb");
  if (!file) return 0;
  if (size > 0) std::fwrite(data, 1, size, file);
  std::fclose(file);

  MessageTable table;
  for (int section = 0; section <= 5; ++section) {
    const int result = table.load_message_section(section, file_path());
    check(result >= 0 && result <= 4 && result != quilmar::lookup::MESSAGE_FILE_NOT_FOUND);
    check(!table.message_table_empty());
    check(result == quilmar::lookup::MESSAGE_TOO_MANY_LINES ? table.line_count() == 40 : table.line_count() < 40);
    read_every_line(table);
  }
  table.release_message_lines();
  check(table.message_table_empty() && table.line_count() == 0);
  return 0;
}
