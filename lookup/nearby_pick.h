// The nearby-word pick list: when a typed word is not in the dictionary, up to five
// headwords closest to it (dictionary/similar_words.h), then the keys that sort around it
// (among words with a lower-case and with an upper-case initial) are offered in a pick
// list as tall as its items, and the chosen word replaces the typed one.
#pragma once

#include <string>

#include "lookup/lookup_context.h"

namespace quilmar::lookup {

// key is the look-up key: the language letter ('A' to 'E') followed by the word.
// Returns 1 with key unchanged when the dictionary holds it; 1 with key replaced by the
// language letter and the chosen word (cut to fit the 47-position input field) after a
// choice; 0 when nothing is near (a notice is shown) or the list was left with Esc.
// pick_list_open is set while the list is open, so that the quit command can close it.
int choose_nearby_word(LookupContext& context, std::string& key);

}  // namespace quilmar::lookup
