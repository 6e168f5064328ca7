// SwapSetup: the configurator program of the resident swapper, one object per run that
// owns all of the run's state.
//
// Two modes, chosen by the command line:
//   swapsetup 7294... DIR   unattended: keeps the stored word processor and hot key,
//                           stores DIR's QUILMAR.EXE as the look-up program, hands a
//                           resident SWAP the new settings (command 07h), prints one line.
//   swapsetup [anything]    interactive: status window, settings dialog, path test,
//                           write, result box.
// SWAP.COM is the one in the program's own directory; an installed copy reads the
// user's own when there is one and writes only that (platform/user_files.h).
//
// Exit statuses: 1 after every unattended run and after every abnormal end of an
// interactive run (Esc, SWAP.COM unreadable); 0 after a normal interactive end.
// Standard output gets "SWAP program file not found!", "SWAP program file not updated!"
// (unattended: the write failed or DIR is too long), or "\nSWAP TSR Configured !".
#pragma once

#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "platform/command_processor.h"
#include "platform/multiplex.h"
#include "platform/user_files.h"
#include "swaplink/settings_block.h"
#include "screen/window_kit.h"
#include "swapsetup/swapsetup_state.h"

namespace quilmar::swapsetup {

inline constexpr std::string_view UNATTENDED_CODE = "7294";
// The command that removes a resident SWAP after an interactive change.
inline constexpr std::string_view REMOVE_SWAP_COMMAND = "SWAP > NUL";

inline constexpr std::string_view MESSAGE_NOT_FOUND = "SWAP program file not found!";
inline constexpr std::string_view MESSAGE_NOT_UPDATED = "SWAP program file not updated!";
inline constexpr std::string_view MESSAGE_CONFIGURED = "\nSWAP TSR Configured !";

inline constexpr int EXIT_NORMAL = 0;
inline constexpr int EXIT_OTHER = 1;

class SwapSetup {
 public:
  // program_path: the program's own path (word 0 of the command line); arguments: the
  // words after it. out receives what the program prints on standard output, err its
  // warnings (standard error).
  SwapSetup(platform::Multiplex& multiplex, platform::CommandProcessor& commands, std::ostream& out,
            std::ostream& err, std::string program_path, std::vector<std::string> arguments);

  bool unattended_mode() const { return state_.unattended_mode != 0; }

  // Runs the mode the command line chose; the kit is used by the interactive run only,
  // which starts its screen (the unattended run opens no window).
  int run(screen::WindowKit& kit);
  int run_unattended();
  int run_interactive(screen::WindowKit& kit);

  const SwapSetupState& state() const { return state_; }

 private:
  void start_up();
  bool path_found() const;
  int read_settings(swaplink::StoredSettings& stored) const;
  int write_settings(std::span<const std::uint8_t> path_keys);

  platform::Multiplex& multiplex_;
  platform::CommandProcessor& commands_;
  std::ostream& out_;
  std::ostream& err_;
  std::string program_path_;
  SwapSetupState state_;
  platform::FilePlaces places_;
};

}  // namespace quilmar::swapsetup
