// Splitting run-together words.
#include "importer/freedict_repair.h"

#include <algorithm>
#include <vector>

#include "importer/freedict_charset.h"
#include "text/codepage.h"

namespace quilmar::importer {

namespace {

constexpr std::size_t SHORTEST_RUN = 7;
constexpr int MOST_PARTS = 4;

// The code points of a UTF-8 word, each as its UTF-8 bytes; nullopt for bad UTF-8.
std::optional<std::vector<std::string>> characters(std::string_view utf8) {
  std::vector<std::string> out;
  while (!utf8.empty()) {
    std::size_t length = 0;
    if (!text::decode_utf8(utf8, length)) return std::nullopt;
    out.emplace_back(utf8.substr(0, length));
    utf8.remove_prefix(length);
  }
  return out;
}

bool is_one_letter_word(const std::string& folded) {
  return folded == "a" || folded == "e" || folded == "o" || folded == "y";
}

}  // namespace

void Vocabulary::add_phrase(std::string_view utf8) {
  while (!utf8.empty()) {
    const std::size_t end = utf8.find(' ');
    const std::string_view word = utf8.substr(0, end);
    if (!word.empty()) words_.insert(folded_word(word));
    utf8 = end == std::string_view::npos ? std::string_view() : utf8.substr(end + 1);
  }
}

std::optional<std::string> split_run_together(std::string_view word, const Vocabulary& vocabulary) {
  if (word.find(' ') != std::string_view::npos) return std::nullopt;
  const std::optional<std::vector<std::string>> chars = characters(word);
  if (!chars || chars->size() < SHORTEST_RUN || vocabulary.contains_folded(folded_word(word))) return std::nullopt;
  const std::size_t n = chars->size();
  std::vector<std::string> folded(n);
  for (std::size_t i = 0; i < n; ++i) folded[i] = folded_word((*chars)[i]);
  // parts[i]: fewest words that spell the first i characters; cut[i]: where the last starts.
  constexpr int NONE = 1000;
  std::vector<int> parts(n + 1, NONE);
  std::vector<std::size_t> cut(n + 1, 0);
  parts[0] = 0;
  for (std::size_t end = 1; end <= n; ++end) {
    // Earlier starts first: with equal counts the longer last word wins, which at the
    // end of the walk means the longer first word (cut points are taken greedily).
    for (std::size_t start = 0; start < end; ++start) {
      if (parts[start] == NONE || parts[start] + 1 >= parts[end]) continue;
      std::string piece;
      for (std::size_t i = start; i < end; ++i) piece += folded[i];
      if (end - start == 1 && !is_one_letter_word(piece)) continue;
      if (!vocabulary.contains_folded(piece)) continue;
      parts[end] = parts[start] + 1;
      cut[end] = start;
    }
  }
  if (parts[n] < 2 || parts[n] > MOST_PARTS) return std::nullopt;
  std::vector<std::size_t> starts;
  for (std::size_t end = n; end > 0; end = cut[end]) starts.push_back(cut[end]);
  std::string out;
  for (std::size_t i = 0; i < n; ++i) {
    if (i > 0 && std::find(starts.begin(), starts.end(), i) != starts.end()) out += ' ';
    out += (*chars)[i];
  }
  return out;
}

std::string split_camel_case(std::string_view word) {
  constexpr std::size_t SHORTEST_PART = 3;  // so "McDonald" stays whole
  std::vector<std::size_t> starts{0};
  for (std::size_t i = 1; i < word.size(); ++i)
    if (word[i] >= 'A' && word[i] <= 'Z' && word[i - 1] >= 'a' && word[i - 1] <= 'z') starts.push_back(i);
  starts.push_back(word.size());
  for (std::size_t k = 1; k < starts.size(); ++k)
    if (starts[k] - starts[k - 1] < SHORTEST_PART) return std::string(word);
  std::string out;
  for (std::size_t k = 1; k < starts.size(); ++k) {
    if (k > 1) out += ' ';
    out += word.substr(starts[k - 1], starts[k] - starts[k - 1]);
  }
  return out;
}

}  // namespace quilmar::importer
