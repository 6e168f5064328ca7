// Where QUILMAR.CFG is read and written: beside the program in a build tree, in the
// user's configuration directory in an installed copy (platform/user_files.h). The one
// place that chooses the file; config.h reads and writes it.
#pragma once

#include <optional>
#include <string>

#include "lookup/config.h"
#include "lookup/lookup_state.h"
#include "platform/user_files.h"

namespace quilmar::lookup {

// load_config on the user's QUILMAR.CFG, or the installed one while the user has none.
int load_user_config(const platform::FilePlaces& places, ConfigRecord& record, LookupState& state);

// save_config into the user's directory, made ready first. False when not saved, with
// the line that tells the user why (config_not_saved_line) in error, also when there is
// no directory to save in.
bool save_user_config(const platform::FilePlaces& places, ConfigRecord& record, const LookupState& state,
                      std::string& error);

}  // namespace quilmar::lookup
