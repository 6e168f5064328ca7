// Writing the suggestion section: the headwords of each language, taken from the entries
// by the engine's own rule (word_entry_headword) and merged as the engine's listing merges
// them (HeadwordTable), go into a trie by their folded forms; each node is written after
// its words, with the size of its children, so that a reader can step over a branch.
#include "builder/suggestion_section.h"

#include <map>
#include <memory>

#include "dictionary/similar_words.h"
#include "dictionary/suggestion_format.h"
#include "text/charmap.h"

namespace quilmar::builder {
namespace {

namespace sf = dictionary::suggestion_format;

struct Variant {
  std::string word;  // as stored
  int meanings = 0;
};

struct TrieNode {
  std::map<unsigned char, std::unique_ptr<TrieNode>> children;
  std::vector<Variant> words;
};

void put_u16(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t value) {
  out[at] = static_cast<std::uint8_t>(value >> 8);
  out[at + 1] = static_cast<std::uint8_t>(value);
}

void put_u32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t value) {
  for (std::size_t i = 0; i < 4; ++i) out[at + i] = static_cast<std::uint8_t>(value >> (24 - 8 * i));
}

void write_words(const std::vector<Variant>& words, std::vector<std::uint8_t>& out) {
  sf::put_varint(out, static_cast<std::uint32_t>(words.size()));
  for (const Variant& v : words) {
    sf::put_varint(out, static_cast<std::uint32_t>(v.meanings));
    std::vector<std::size_t> differ;
    for (std::size_t i = 0; i < v.word.size(); ++i)
      if (text::fold_char(static_cast<unsigned char>(v.word[i])) != static_cast<unsigned char>(v.word[i])) differ.push_back(i);
    sf::put_varint(out, static_cast<std::uint32_t>(differ.size()));
    for (const std::size_t i : differ) {
      sf::put_varint(out, static_cast<std::uint32_t>(i));
      out.push_back(static_cast<std::uint8_t>(v.word[i]));
    }
  }
}

// The node list of node's children.
std::vector<std::uint8_t> node_list(const TrieNode& node) {
  std::vector<std::uint8_t> out;
  for (const auto& [label, child] : node.children) {
    out.push_back(label);
    const std::uint8_t flags = static_cast<std::uint8_t>((child->words.empty() ? 0 : sf::HAS_WORDS) |
                                                         (child->children.empty() ? 0 : sf::HAS_CHILDREN));
    out.push_back(flags);
    if (!child->words.empty()) write_words(child->words, out);
    if (!child->children.empty()) {
      const std::vector<std::uint8_t> below = node_list(*child);
      sf::put_varint(out, static_cast<std::uint32_t>(below.size()));
      out.insert(out.end(), below.begin(), below.end());
    }
  }
  return out;
}

}  // namespace

std::vector<std::uint8_t> suggestion_section(const std::vector<std::string>& entries) {
  std::vector<dictionary::HeadwordTable> tables(sf::LANGUAGES);
  for (const std::string& entry : entries) {
    const auto letter = static_cast<unsigned char>(entry.empty() ? 0 : entry[0]);
    if (letter < 'A' || letter >= 'A' + sf::LANGUAGES) continue;
    if (const auto headword = dictionary::word_entry_headword(entry))
      tables[letter - 'A'].add(headword->word, headword->meanings);
  }
  std::vector<std::uint8_t> out(sf::HEAD_SIZE, 0);
  put_u16(out, 0, sf::SUGGESTION_VERSION);
  put_u16(out, 2, sf::LANGUAGES);
  for (std::size_t k = 0; k < sf::LANGUAGES; ++k) {
    TrieNode root;
    for (const dictionary::Headword& h : tables[k].headwords()) {
      TrieNode* node = &root;
      for (const char c : h.word) {
        auto& child = node->children[text::fold_char(static_cast<unsigned char>(c))];
        if (!child) child = std::make_unique<TrieNode>();
        node = child.get();
      }
      node->words.push_back(Variant{h.word, h.meanings});
    }
    const std::vector<std::uint8_t> list = node_list(root);
    put_u32(out, 4 + 8 * k, static_cast<std::uint32_t>(out.size()));
    put_u32(out, 8 + 8 * k, static_cast<std::uint32_t>(list.size()));
    out.insert(out.end(), list.begin(), list.end());
  }
  return out;
}

}  // namespace quilmar::builder
