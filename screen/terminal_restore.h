// Terminal restore: the record of how to put the terminal back as it was found, and the
// signal and exit handlers that use it on every way out the backend's destructor does
// not see: kill (SIGQUIT), a crash of ours (SIGSEGV, SIGBUS, SIGFPE, SIGILL,
// SIGABRT) and std::exit. It also handles a stop (SIGTSTP: the terminal is put back
// while the program is stopped and set up again when it continues) and wakes the backend
// through its self-pipe on a resize (SIGWINCH) or a continue.
//
// SIGTERM, SIGHUP and SIGINT (a kill -INT: Ctrl-C itself comes as a key, the terminal
// being raw) ask the program to end in order instead: their handler only marks
// the request in the record (SIGHUP also marks the terminal as gone) and wakes the
// backend, which then hands the program the keys that end it; the program saves what it
// must and returns, and the terminal is put back as usual.
//
// Handlers receive no argument, so one process-wide pointer to the active record lives
// in terminal_restore.cpp; it is the only process-wide state of the screen library, set
// by arm_terminal_restore and cleared by disarm_terminal_restore. Everything a handler
// does is async-signal-safe: write(2) of precomputed bytes, tcsetattr, sigaction, raise.
#pragma once

#include <termios.h>

#include <array>
#include <csignal>
#include <cstddef>
#include <string_view>

namespace quilmar::screen {

// The signals whose handlers are installed, in the order of RestoreRecord::previous.
inline constexpr int RESTORE_SIGNALS[] = {SIGTERM, SIGHUP,  SIGINT,  SIGQUIT, SIGSEGV, SIGBUS,  SIGFPE,
                                          SIGILL,  SIGABRT, SIGTSTP, SIGCONT, SIGWINCH};
inline constexpr std::size_t RESTORE_SIGNAL_COUNT = std::size(RESTORE_SIGNALS);

struct RestoreRecord {
  int input_fd = 0;         // the terminal whose modes were changed
  int output_fd = 1;        // where the set-up and restore bytes go
  termios found{};          // the modes as found
  termios raw{};            // our modes, taken again after a stop
  int wake_fd = -1;         // write end of the backend's self-pipe (non-blocking)

  std::array<char, 512> enter{};  // bytes that set the terminal up (alternate screen, ...)
  std::size_t enter_length = 0;
  std::array<char, 512> leave{};  // bytes that undo them
  std::size_t leave_length = 0;

  volatile std::sig_atomic_t entered = 0;         // 1 once the enter bytes were sent
  volatile std::sig_atomic_t restored = 0;        // 1 once the terminal is back for good
  volatile std::sig_atomic_t end_requested = 0;   // 1 after SIGTERM, SIGHUP or SIGINT
  volatile std::sig_atomic_t hung_up = 0;         // 1 after SIGHUP: nobody sees the terminal
  std::array<struct sigaction, RESTORE_SIGNAL_COUNT> previous{};
  std::array<bool, RESTORE_SIGNAL_COUNT> installed{};

  // Stores the strings; false when one does not fit.
  bool set_strings(std::string_view enter_bytes, std::string_view leave_bytes);
};

// Makes the record the active one and installs the handlers (not for signals the process
// ignores). False when another record is active.
bool arm_terminal_restore(RestoreRecord& record);

// Sends the enter bytes (the first time only) and notes that they were sent.
void enter_terminal(RestoreRecord& record);

// Sends the leave bytes (when the enter bytes were sent) and the modes as found, once;
// later calls do nothing.
void restore_terminal(RestoreRecord& record);

// For the active record: restores the terminal if not done yet, puts back the handlers
// found and makes no record active. Does nothing for a record that is not active.
void disarm_terminal_restore(RestoreRecord& record);

// True while some record is active.
bool terminal_restore_armed();

}  // namespace quilmar::screen
