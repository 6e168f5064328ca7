// quilmar: the look-up program on the real terminal.
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "lookup/lookup_program.h"
#include "swaplink/cursor_word_request.h"
#include "platform/multiplex.h"
#include "platform/program_dir.h"
#include "platform/program_info.h"
#include "swaplink/socket_multiplex.h"
#include "screen/terminal_backend.h"
#include "screen/window_kit.h"

namespace {

constexpr std::string_view HELP =
    "usage: quilmar [INSERT]\n"
    "  The pop-up five-language dictionary: type a word, press Enter, and read its\n"
    "  translation into English, French, Spanish, German and Italian.\n"
    "  INSERT       insert mode: the editor's keystrokes go before an inserted translation\n"
    "  --help       this text;  --version  the version\n"
    "  Keys: F1 help, Alt-F1 prompt language, F2 source language, F3 target language,\n"
    "  F4 type the translation into the editor (with the swapper), F5 a random entry,\n"
    "  F6 or Ctrl-C quit. QUILMAR.DCT, QUILMAR.TXT and QUILMAR.CFG lie beside the program;\n"
    "  an installed copy keeps QUILMAR.CFG in ~/.config/quilmar/ ($XDG_CONFIG_HOME).\n";

}  // namespace

int main(int argc, char** argv) {
  using namespace quilmar;
  const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  // Answered before the terminal is taken.
  if (const auto info = platform::info_request(arguments, "quilmar", HELP)) {
    std::cout << *info << std::flush;
    return 0;
  }
  std::string error;
  // Ctrl-C arrives as F6, so that it ends the program in order like the quit key.
  std::unique_ptr<screen::Backend> backend =
      screen::open_terminal_backend(screen::TerminalOptions{screen::keys::F6, lookup::SCREEN_ROWS_NEEDED}, error);
  if (!backend) {
    std::cout << "quilmar: " << error << std::endl;
    return 1;
  }

  // Messages for standard output wait until the terminal is back to normal, so that
  // the alternate screen does not take them away.
  std::ostringstream out;
  int code = 0;
  {
    screen::WindowKit kit(*backend, screen::TextInput::CP437);
    // Inside tmux the resident swapper's socket; elsewhere nobody is resident.
    const std::unique_ptr<platform::Multiplex> multiplex = swaplink::open_multiplex();
    // Opened over a pane by the swapper: the word at that pane's cursor, from the swapper.
    lookup::LookupProgram program({.kit = kit,
                                   .multiplex = *multiplex,
                                   .out = out,
                                   .console = &std::cout,
                                   .start_word = swaplink::cursor_word_here()},
                                  platform::own_program_path(argc > 0 ? argv[0] : nullptr), arguments);
    code = program.run();
  }
  backend.reset();
  std::cout << out.str() << std::flush;
  return code;
}
