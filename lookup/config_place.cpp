// QUILMAR.CFG read from the user's copy or the installed default, written to the user's.
#include "lookup/config_place.h"

namespace quilmar::lookup {

int load_user_config(const platform::FilePlaces& places, ConfigRecord& record, LookupState& state) {
  return load_config(platform::dir_to_read(places, CONFIG_FILE_NAME), record, state);
}

bool save_user_config(const platform::FilePlaces& places, ConfigRecord& record, const LookupState& state,
                      std::string& error) {
  std::string reason;
  const auto dir = platform::dir_to_write(places, CONFIG_FILE_NAME, reason);
  if (!dir) {
    error = config_not_saved_line(places.user_dir.value_or("$HOME/.config/quilmar/"), reason);
    return false;
  }
  if (save_config(*dir, record, state, reason)) return true;
  error = config_not_saved_line(*dir, reason);
  return false;
}

}  // namespace quilmar::lookup
