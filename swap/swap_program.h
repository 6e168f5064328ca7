// The `swap` command: the resident swapper for terminal programs running in tmux.
//
//   swap       Inside tmux, when no copy is resident for this tmux server and user:
//              reads the settings block of SWAP.COM in its own directory, binds the
//              hot key in tmux (pressed in any pane, it opens the look-up program in an
//              80 x 25 popup over that pane), serves the multiplex calls on its socket,
//              and goes on in the background. When a copy is resident: removes it (the
//              key is unbound, the socket is gone, the process ends), so "SWAP > NUL"
//              removes it as on DOS. Outside tmux: says so in one line, status 1.
//   swap --editor NAME
//              the same, with the editor profile fixed for every pane (plain, vim,
//              emacs, nano, shell; auto: chosen from each pane's command, the default);
//              see swap/editor_profile.h.
//   swap --popup SOCKET PANE CLIENT [KEY]
//              what the hot key runs: asks the resident swapper at SOCKET to open the
//              popup over PANE on CLIENT. When nobody answers and no resident copy holds
//              the lock beside SOCKET (it was killed), KEY is unbound and CLIENT told so.
//   swap --lookup
//              what the popup runs: executes the look-up program named by
//              $QUILMAR_LOOKUP_PROGRAM, without a shell.
//
// Residency is a daemon of its own: fork, a new session, a second fork so that it never
// gets a controlling terminal again, the root as working directory, standard input,
// output and errors on /dev/null. The first process waits until the resident copy has
// bound its key and listens (or has failed) and prints the outcome, so that when `swap`
// returns the key works. A tmux run-shell job is not used: its output would show in the
// pane, and its life would be tied to the job rather than to the swapper's own rules.
//
// Exit statuses: 0 resident or removed; 1 outside tmux, no usable settings, a hot key
// tmux cannot bind, or a resident copy that does not answer.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace quilmar::swap {

inline constexpr int SWAP_EXIT_OK = 0;
inline constexpr int SWAP_EXIT_FAILED = 1;

inline constexpr std::string_view MESSAGE_NEEDS_TMUX = "swap: needs tmux; start it inside a tmux session";
inline constexpr std::string_view MESSAGE_REMOVED = "SWAP removed from memory.";
// Shown by a hot key whose swapper was killed: the key's name goes between the two parts.
inline constexpr std::string_view MESSAGE_STALE_KEY_1 = "SWAP is no longer resident; ";
inline constexpr std::string_view MESSAGE_STALE_KEY_2 = " is unbound. Run swap to bind it again.";

// argv0: word 0 of the command line; arguments: the words after it.
int run_swap(const char* argv0, const std::vector<std::string>& arguments, std::ostream& out);

}  // namespace quilmar::swap
