// Text from outside (the word at the pane's cursor) made fit for the input field.
#pragma once

#include <string>
#include <string_view>

namespace quilmar::lookup {

// Controls (below 20h, and 7Fh) left out, cut to the field's 47 positions.
std::string field_text(std::string_view cp437);

}  // namespace quilmar::lookup
