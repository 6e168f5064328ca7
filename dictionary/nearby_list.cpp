// The nearby-word list: the keys of one language from each pass, merged in the order of
// sorts_first into display strings (keys without their language letter), each once, and
// the chosen string cut to fit the input field.
#include "dictionary/nearby_list.h"

#include <algorithm>

#include "text/charmap.h"

namespace quilmar::dictionary {
namespace {

constexpr std::size_t PADDED_KEY = 19;   // the first lower-case key, "%-19.19s"
constexpr std::size_t INPUT_FIELD = 47;  // positions of the input field

std::string_view without_trailing_blanks(std::string_view s) {
  const std::size_t end = s.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string_view{} : s.substr(0, end + 1);
}

}  // namespace

bool sorts_first(std::string_view p, std::string_view q) {
  for (std::size_t i = 0;; ++i) {
    if (i >= p.size() || i >= q.size()) return true;
    const unsigned char a = text::to_upper_char(static_cast<unsigned char>(p[i]));
    const unsigned char b = text::to_upper_char(static_cast<unsigned char>(q[i]));
    if (b < a) return true;
    if (b > a) return false;
  }
}

std::vector<std::string> keys_of_language(const std::vector<std::string>& keys, unsigned char language_letter,
                                          bool pad_first, int& width) {
  std::vector<std::string> kept;
  const unsigned char letter = text::to_upper_char(language_letter);
  for (const std::string& key : keys) {
    if (key.empty() || text::to_upper_char(static_cast<unsigned char>(key[0])) != letter) continue;
    std::string copy = key;
    if (pad_first && kept.empty() && copy.size() < PADDED_KEY + 1) copy.resize(PADDED_KEY, ' ');
    width = std::max(width, static_cast<int>(copy.size()));
    kept.push_back(std::move(copy));
  }
  return kept;
}

std::vector<std::string> merge_nearby_lists(const std::vector<std::string>& lower,
                                            const std::vector<std::string>& upper) {
  std::vector<std::string> merged;
  const auto display = [](const std::string& key) { return key.empty() ? std::string() : key.substr(1); };
  std::size_t i = 0;
  std::size_t j = 0;
  while (i < lower.size() && j < upper.size()) {
    if (sorts_first(lower[i], upper[j]))
      merged.push_back(display(upper[j++]));
    else
      merged.push_back(display(lower[i++]));
  }
  while (i < lower.size()) merged.push_back(display(lower[i++]));
  while (j < upper.size()) merged.push_back(display(upper[j++]));
  // Each word once. The two passes can both collect a key (one whose initial has no
  // case, or any key when the word's own initial has none), and sorts_first does not
  // keep equal keys together, so a repeat may come anywhere later. It goes; the first
  // place keeps the longer text (the space-filled first key that widens the list).
  std::vector<std::string> unique;
  for (std::string& word : merged) {
    const auto same = [&word](const std::string& kept) {
      return without_trailing_blanks(kept) == without_trailing_blanks(word);
    };
    const auto earlier = std::find_if(unique.begin(), unique.end(), same);
    if (earlier == unique.end())
      unique.push_back(std::move(word));
    else if (word.size() > earlier->size())
      *earlier = std::move(word);
  }
  return unique;
}

std::string cut_chosen_word(std::string_view chosen) {
  std::string word(chosen);
  while (!word.empty() && word.back() == ' ') word.pop_back();
  if (word.size() >= INPUT_FIELD) {
    word.resize(INPUT_FIELD);
    const std::size_t space = word.rfind(' ');
    if (space != std::string::npos) word.resize(space);
  }
  return word;
}

}  // namespace quilmar::dictionary
