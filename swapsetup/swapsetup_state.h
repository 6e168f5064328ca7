// SwapSetupState: the configurator's program-wide state, owned by the SwapSetup program
// object for the whole run and handed by reference to the dialog and the block writer.
#pragma once

#include <cstdint>
#include <string>

namespace quilmar::swapsetup {

struct SwapSetupState {
  std::string program_dir;          // where SWAP.COM is looked for; may be empty
  std::int16_t swap_resident = 0;   // 1 when the installation check found SWAP
  std::int16_t swap_handle = -1;    // CX of that check; -1 when SWAP is absent
  std::int16_t unattended_mode = 0;
  std::string unattended_dir;
  std::int16_t word_processor = 0;  // index into WORD_PROCESSORS once chosen
  std::uint8_t shift_mask = 0;
  std::uint8_t scan_code = 0;
  std::string path_field;           // the path input field's text
  std::string lookup_path;          // full path of the look-up program, upper case
  std::string letter_field;         // the hot-key letter (one character)
  char control_field = '0';         // CONTROL_KEYS code
  std::int16_t reload_needed = 0;   // the resident copy is to be removed, not updated
};

}  // namespace quilmar::swapsetup
