// Collecting and checking the alphabet.
#include "builder/alphabet.h"

#include "builder/source_text.h"
#include "text/codepage.h"

namespace quilmar::builder {

// Empty when the character has no counterpart in Macintosh Roman.
std::optional<unsigned char> stored_form(unsigned char cp437) { return text::pc_to_mac(cp437); }

bool collect_alphabet(const std::vector<BuildEntry>& entries, std::vector<unsigned char>& chars, std::string& error) {
  std::array<bool, 256> seen{};
  // NUL and 0x13 are entered beforehand, so they belong to the alphabet whatever the texts hold
  // and skip the check below.
  seen[0x00] = true;
  seen[0x13] = true;
  for (const BuildEntry& entry : entries) {
    for (char ch : entry.text) {
      const auto c = static_cast<unsigned char>(ch);
      if (seen[c]) continue;
      // Each distinct character is checked once, at its first occurrence; on failure chars is left
      // as it was.
      if (!stored_form(c)) {
        error = entry.origin + ": the character " + describe_character(text::cp437_to_unicode(c)) +
                " has no Macintosh Roman form, in which the dictionary stores its alphabet";
        return false;
      }
      seen[c] = true;
    }
  }
  chars.clear();
  for (int c = 0; c < 256; ++c) {
    if (seen[static_cast<std::size_t>(c)]) chars.push_back(static_cast<unsigned char>(c));
  }
  return true;
}

}  // namespace quilmar::builder
