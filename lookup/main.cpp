// quilmar: the look-up program on the real terminal.
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "lookup/lookup_program.h"
#include "platform/multiplex.h"
#include "platform/program_dir.h"
#include "platform/socket_multiplex.h"
#include "screen/terminal_backend.h"
#include "screen/window_kit.h"

int main(int argc, char** argv) {
  using namespace quilmar;
  std::string error;
  // Ctrl-C arrives as F6, so that it ends the program in order like the quit key.
  std::unique_ptr<screen::Backend> backend =
      screen::open_terminal_backend(screen::TerminalOptions{screen::keys::F6}, error);
  if (!backend) {
    std::cout << "quilmar: " << error << std::endl;
    return 1;
  }

  const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  // Messages for standard output wait until the terminal is back to normal, so that
  // the alternate screen does not take them away.
  std::ostringstream out;
  int code = 0;
  {
    screen::WindowKit kit(*backend, screen::TextInput::CP437);
    // Inside tmux the resident swapper's socket; elsewhere nobody is resident.
    const std::unique_ptr<platform::Multiplex> multiplex = platform::open_multiplex();
    lookup::LookupProgram program({.kit = kit, .multiplex = *multiplex, .out = out, .console = &std::cout},
                                  platform::own_program_path(argc > 0 ? argv[0] : nullptr), arguments);
    code = program.run();
  }
  backend.reset();
  std::cout << out.str() << std::flush;
  return code;
}
