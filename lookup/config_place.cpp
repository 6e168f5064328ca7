// QUILMAR.CFG read from the user's copy or the installed default, written to the user's.
#include "lookup/config_place.h"

#include <string>

namespace quilmar::lookup {

int load_user_config(const platform::FilePlaces& places, ConfigRecord& record, LookupState& state) {
  return load_config(platform::dir_to_read(places, CONFIG_FILE_NAME), record, state);
}

void save_user_config(const platform::FilePlaces& places, ConfigRecord& record, const LookupState& state) {
  std::string problem;
  if (const auto dir = platform::dir_to_write(places, CONFIG_FILE_NAME, problem)) save_config(*dir, record, state);
}

}  // namespace quilmar::lookup
