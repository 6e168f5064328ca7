// The hot-key commands: function keys that act wherever the program reads a key (input
// field, result key loop, pick lists, help screen). The kit runs a command's handler in
// the middle of the key read; handlers act only through the LookupState flags and by
// pushing keys (Esc) that the interrupted reader then reads first.
//
//   F1      0x3B00  help screen
//   Alt-F1  0x6800  choose the prompt language
//   F2      0x3C00  choose the source language
//   F3      0x3D00  next target language
//   F4      0x3E00  insert the highlighted translation into the word processor
//   F5      0x3F00  random word
//   F6      0x4000  quit (the reader also gets Esc)
//
// Alt-F1, F2, F3 and F4 act only while commands_enabled is set (it is clear while a
// command, a pick list, the nearby-word search or the help screen runs); elsewhere they
// beep. F5 refuses only on the help screen or when the dictionary has no numbered
// entries; F6 always acts.
#pragma once

#include "lookup/command_context.h"

namespace quilmar::lookup {

// Empties the kit's hot-key list and registers the seven commands.
void register_hot_keys(CommandContext& context);

}  // namespace quilmar::lookup
