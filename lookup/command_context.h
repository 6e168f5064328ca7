// CommandContext: what the hot-key commands and the language choices work on beyond the
// screens' LookupContext: the configuration record, the swapper's transport and the
// random generator. The LookupProgram owns every part of it.
#pragma once

#include "lookup/config.h"
#include "lookup/lookup_context.h"
#include "lookup/random_source.h"
#include "platform/multiplex.h"

namespace quilmar::lookup {

struct CommandContext {
  LookupContext& lookup;
  ConfigRecord& config;
  platform::Multiplex& multiplex;
  RandomSource& random;
};

}  // namespace quilmar::lookup
