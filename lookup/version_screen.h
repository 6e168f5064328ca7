// The version screen: the product's title, notices and version line, shown once at
// start-up inside the main window; Alt-F10 pressed during its two seconds brings up a
// second page.
#pragma once

#include <string_view>

#include "lookup/lookup_context.h"
#include "platform/program_version.h"

namespace quilmar::lookup {

// The version text start-up passes.
inline constexpr std::string_view PROGRAM_VERSION = platform::QUILMAR_VERSION;

// Called by start-up while the main window is open and active and before any hot key is
// registered. Draws the first page centred in the main window in attr_normal (the line
// "~" stands for "version " + version), waits two seconds, clears the window and looks
// once for a key pressed meanwhile: Alt-F10 shows the second page until a key is
// pressed, any other key is dropped. Leaves the cursor shown and the window cleared.
void show_version_screen(LookupContext& context, std::string_view version);

}  // namespace quilmar::lookup
