// QUILMAR.CFG read from the user's copy or the installed default, written to the user's.
#include "lookup/config_place.h"

namespace quilmar::lookup {

int load_user_config(const platform::FilePlaces& places, ConfigRecord& record, LookupState& state) {
  return load_config(platform::dir_to_read(places, CONFIG_FILE_NAME), record, state);
}

std::optional<std::string> save_user_config(const platform::FilePlaces& places, ConfigRecord& record,
                                            const LookupState& state) {
  std::string problem;
  const auto dir = platform::dir_to_write(places, CONFIG_FILE_NAME, problem);
  if (!dir) return config_not_saved_line(places.user_dir.value_or("$HOME/.config/quilmar/"), problem);
  const auto failure = save_config(*dir, record, state);
  if (!failure) return std::nullopt;
  return config_not_saved_line(*dir, *failure);
}

}  // namespace quilmar::lookup
