// The look-up program's question to the resident swapper when its popup opens: the word
// at the cursor of the pane it was opened over (a request of kind 04h, see
// swaplink/multiplex_wire.h). The answer is the swapper's, over its private socket, so
// the pane's text never passes through a shell or a command line.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <string_view>

#include "swaplink/swap_socket.h"

namespace quilmar::swaplink {

inline constexpr std::chrono::milliseconds CURSOR_WORD_TIMEOUT{2000};

// The word in CP437, its controls left out; empty when the pane is not a pane id, no
// swapper answers in time, or it refuses.
std::string request_cursor_word(const SwapSocketLocation& location, uid_t uid, std::string_view origin_pane,
                                std::chrono::milliseconds timeout = CURSOR_WORD_TIMEOUT);

// The same for this process: inside tmux, for the pane of $QUILMAR_ORIGIN_PANE; empty
// when either is missing.
std::string cursor_word_here();

}  // namespace quilmar::swaplink
