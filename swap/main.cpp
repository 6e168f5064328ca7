// swap: the resident swapper for terminal programs in tmux (see swap/swap_program.h).
#include <iostream>
#include <string>
#include <vector>

#include "platform/program_info.h"
#include "swap/swap_program.h"

namespace {

constexpr std::string_view HELP =
    "usage: swap    inside tmux: stays resident and binds the hot key of SWAP.COM, which\n"
    "               opens quilmar in a popup over the pane; run again, it removes itself\n"
    "  --editor NAME  how F4 types into a pane: auto (by the pane's program, the default),\n"
    "               vim, emacs, nano, shell (replace the word looked up), plain (type at the cursor)\n"
    "  --help  this text;  --version  the version\n";

}  // namespace

int main(int argc, char** argv) {
  // With argc 0 both ends are argv and the list is empty; otherwise the program name is skipped.
  const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  if (const auto info = quilmar::platform::info_request(arguments, "swap", HELP)) {
    std::cout << *info << std::flush;
    return 0;
  }
  const int status = quilmar::swap::run_swap(argc > 0 ? argv[0] : "", arguments, std::cout);
  std::cout.flush();
  return status;
}
