// The help screen: the help lines of the prompt language (message lines 18 on) in a
// window over whatever is on screen, until Esc or Space.
#pragma once

#include "lookup/lookup_context.h"

namespace quilmar::lookup {

// The F1 command. Does nothing while the help screen is already open (help_open).
// Otherwise clears commands_enabled (restored afterwards), hides the cursor when the
// input field is active, opens the help window at screen rows 2 to 19, columns 3 to 77
// in attr_highlight with the help lines centred, and reads keys until Esc or Space,
// beeping at any other key. Closing it gives the screen below back unchanged.
void show_help_screen(LookupContext& context);

}  // namespace quilmar::lookup
