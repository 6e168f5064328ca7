// Becoming resident and removing a resident copy: the lock that says a copy is
// resident, the daemon, and the remove request (see swap/swap_program.h).
#pragma once

#include <optional>
#include <ostream>
#include <string>

#include "swaplink/swap_socket.h"
#include "swap/editor_profile.h"
#include "swap/swap_settings.h"

namespace quilmar::swap {

struct ResidencePlan {
  swaplink::SwapSocketLocation location;
  swaplink::TmuxServer tmux;
  std::string program_dir;    // absolute, with its final '/'
  std::string swap_program;   // the running executable, absolute
  std::string runtime_dir;    // XDG_RUNTIME_DIR as this process has it
  SwapSettings settings;
  std::optional<EditorProfile> editor;  // fixed by `swap --editor NAME`; nullopt: by command
};

// Starts the resident copy in the background and reports on out; returns the exit status.
// lock_fd is the locked lock file, which the resident copy keeps for its life.
int become_resident(const ResidencePlan& plan, int lock_fd, std::ostream& out);

// Asks the resident copy to remove itself and waits until it has ended (its lock is
// free); returns the exit status.
int remove_resident(const swaplink::SwapSocketLocation& location, int lock_fd, std::ostream& out);

}  // namespace quilmar::swap
