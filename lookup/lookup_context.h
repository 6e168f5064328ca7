// LookupContext: what the look-up program's screens and commands work on, handed to each
// of them by reference. The LookupProgram owns every part of it.
#pragma once

#include "dictionary/dictionary.h"
#include "lookup/colour_scheme.h"
#include "lookup/lookup_state.h"
#include "lookup/message_file.h"
#include "screen/window_kit.h"

namespace quilmar::lookup {

struct LookupContext {
  screen::WindowKit& kit;
  dictionary::DictionaryEngine& engine;
  MessageTable& messages;
  LookupData& data;
  ColourScheme colours;  // current_attributes, set once at start-up
};

}  // namespace quilmar::lookup
