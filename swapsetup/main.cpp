// swapsetup: configures the resident swapper SWAP (see swapsetup/swap_setup.h).
// Wires the real terminal, the multiplex transport and the command processor.
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/command_processor.h"
#include "platform/multiplex.h"
#include "platform/program_dir.h"
#include "platform/program_info.h"
#include "swaplink/socket_multiplex.h"
#include "screen/terminal_backend.h"
#include "screen/window_kit.h"
#include "swapsetup/swap_setup.h"

namespace {

constexpr std::string_view HELP =
    "usage: swapsetup            the settings screens (needs a terminal)\n"
    "       swapsetup 7294 DIR   unattended: sets the look-up program's directory to DIR,\n"
    "                            keeping the word processor and hot key (7294 is the fixed\n"
    "                            code of this form), and tells a resident swapper; exit 1\n"
    "  Configures the swapper: the word processor served, the hot key and the directory\n"
    "  of quilmar, written into the settings block of SWAP.COM beside swapsetup (an\n"
    "  installed copy: the user's own, in ~/.config/quilmar/ or $XDG_CONFIG_HOME).\n"
    "  In the screens Ctrl-Enter accepts and Esc leaves without writing.\n"
    "  --help  this text;  --version  the version\n";

}  // namespace

int main(int argc, char** argv) {
  using namespace quilmar;
  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
  // Answered before the terminal is taken or any file is read.
  if (const auto info = platform::info_request(arguments, "swapsetup", HELP)) {
    std::cout << *info << std::flush;
    return 0;
  }
  // Inside tmux the resident swapper's socket; elsewhere nobody is resident.
  const std::unique_ptr<platform::Multiplex> multiplex = swaplink::open_multiplex();
  const std::string own_path = platform::own_program_path(argc > 0 ? argv[0] : "");
  // "SWAP" is looked for beside this program first, then on PATH.
  platform::SystemCommandProcessor commands(platform::program_dir(own_path));
  // What the program prints goes out once the terminal is back to normal.
  std::ostringstream out;
  std::ostringstream warnings;
  swapsetup::SwapSetup setup(*multiplex, commands, out, warnings, own_path, std::move(arguments));
  int status = 0;
  if (setup.unattended_mode()) {
    status = setup.run_unattended();
  } else {
    std::string error;
    screen::TerminalOptions options;
    options.interrupt_key = screen::keys::ESC;
    auto backend = screen::open_terminal_backend(options, error);
    if (!backend) {
      std::cout << error << '\n';
      return 1;
    }
    screen::WindowKit kit(*backend, screen::TextInput::ASCII);
    status = setup.run_interactive(kit);
  }
  std::cout << out.str() << std::flush;
  std::cerr << warnings.str() << std::flush;
  return status;
}
