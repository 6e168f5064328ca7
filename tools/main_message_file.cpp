// quilmar-messages OUT IN...: writes the message file QUILMAR.TXT from its UTF-8 sources.
// The inputs are joined in the order given, each line converted to code page 437 and
// ended with CR LF, as the look-up program's loader and DOS editors expect. A character
// that code page 437 lacks stops the tool with its file and line, and no output is left.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/program_info.h"
#include "platform/regular_file.h"
#include "platform/replace_file.h"
#include "platform/tool_exit.h"
#include "text/codepage.h"

namespace {

namespace fs = std::filesystem;

constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";
// The loader reads at most this many characters at a time; a longer source line would
// become two message lines, which is never what its writer meant.
constexpr std::size_t LINE_LIMIT = 79;

// A message source is a few dozen kilobytes; one far larger is not one.
constexpr std::size_t SOURCE_LIMIT = 16u << 20;

std::optional<std::string> read_file(const fs::path& path) {
  return quilmar::platform::read_regular_file(path.string(), SOURCE_LIMIT);
}

// The error for the character at the front of `at`: one that code page 437 lacks, named
// with its code point, or bytes that are not UTF-8 at all, in hexadecimal.
std::string conversion_error(std::string_view at) {
  std::size_t length = 0;
  const std::optional<char32_t> c = quilmar::text::decode_utf8(at, length);
  char code[16];
  if (c) {
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(*c));
    return "character " + std::string(at.substr(0, length)) + " (" + code + ") has no code page 437 form";
  }
  std::string error = "malformed UTF-8:";
  for (std::size_t i = 0; i < std::max<std::size_t>(length, 1) && i < at.size(); ++i) {
    std::snprintf(code, sizeof code, " %02X", static_cast<unsigned char>(at[i]));
    error += code;
  }
  return error;
}

// Appends the converted lines of one source to out; false after reporting an error.
bool convert_source(const fs::path& path, std::string_view source, std::string& out) {
  if (source.starts_with(BYTE_ORDER_MARK)) source.remove_prefix(BYTE_ORDER_MARK.size());
  int line_number = 0;
  while (!source.empty()) {
    ++line_number;
    const std::size_t end = source.find('\n');
    std::string_view line = source.substr(0, end);
    source.remove_prefix(end == std::string_view::npos ? source.size() : end + 1);
    if (line.ends_with('\r')) line.remove_suffix(1);

    std::size_t error_offset = 0;
    const std::optional<std::string> cp437 = quilmar::text::utf8_to_cp437(line, &error_offset);
    if (!cp437) {
      std::cerr << path.string() << ':' << line_number << ": " << conversion_error(line.substr(error_offset)) << '\n';
      return false;
    }
    if (cp437->size() > LINE_LIMIT) {
      std::cerr << path.string() << ':' << line_number << ": warning: line of " << cp437->size()
                << " characters is read as more than one message line\n";
    }
    out += *cp437;
    out += "\r\n";
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  constexpr std::string_view HELP =
      "usage: quilmar-messages OUT IN...\n"
      "Writes the message file OUT (code page 437, CR LF) from the UTF-8 sources IN, in order.\n";
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  if (const auto info = quilmar::platform::info_request(arguments, "quilmar-messages", HELP)) {
    std::cout << *info;
    return quilmar::platform::TOOL_EXIT_OK;
  }
  if (argc < 3) {
    std::cerr << HELP;
    return quilmar::platform::TOOL_EXIT_USAGE;
  }
  const fs::path output = argv[1];
  std::string text;
  for (int i = 2; i < argc; ++i) {
    const fs::path input = argv[i];
    const std::optional<std::string> source = read_file(input);
    if (!source) {
      std::cerr << input.string() << ": cannot read\n";
      return quilmar::platform::TOOL_EXIT_FAILED;
    }
    if (!convert_source(input, *source, text)) return quilmar::platform::TOOL_EXIT_FAILED;
  }
  // Written whole, so that a failed run never leaves half a file.
  if (std::string failure; !quilmar::platform::replace_file(output.string(), text, failure)) {
    std::cerr << output.string() << ": " << failure << "\n";
    return quilmar::platform::TOOL_EXIT_FAILED;
  }
  return quilmar::platform::TOOL_EXIT_OK;
}
