// LookupState's swapper fields as the swap-link calls take them, and back.
#pragma once

#include "lookup/lookup_state.h"
#include "swaplink/swap_link.h"

namespace quilmar::lookup {

inline swaplink::HostLink host_link(const LookupState& state) {
  return {state.swap_handle, state.host_present, state.host_mode, state.word_processor};
}

inline void take_host_link(LookupState& state, const swaplink::HostLink& link) {
  state.swap_handle = link.swap_handle;
  state.host_present = link.host_present;
  state.host_mode = link.host_mode;
  state.word_processor = link.word_processor;
}

}  // namespace quilmar::lookup
