// The inflected forms of words, as Debian's hunspell dictionaries give them: the .dic
// lines of the wanted words are expanded with their .aff file by hunspell's own unmunch
// tool, so plurals, feminines and verb forms come from the dictionary's affix rules and
// not from rules of ours.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace quilmar::importer {

struct HunspellFiles {
  std::filesystem::path dic;
  std::filesystem::path aff;
};

// The .dic lines ("word/flags fields") whose word is one of roots, as "word/flags", in
// file order; the word-count line and lines of other words are left out.
std::vector<std::string> dic_lines_of(std::string_view dic_text, const std::set<std::string>& roots);

// Cuts unmunch's output for the lines given (each followed by the separator word, which
// unmunch prints on its own) into the forms of each line: the root, continuation flags
// and forms with an elided article ("l'homme") left out.
std::map<std::string, std::vector<std::string>> forms_by_line(const std::vector<std::string>& lines,
                                                              std::string_view output, std::string_view separator);

// The forms of each wanted root that hunspell knows, at most max_forms each in the order
// unmunch gives them (a root's main paradigm comes first); nullopt with error set when
// the files cannot be read or unmunch cannot be run.
std::optional<std::map<std::string, std::vector<std::string>>> hunspell_forms(const HunspellFiles& files,
                                                                              const std::set<std::string>& roots,
                                                                              std::size_t max_forms, std::string& error);

}  // namespace quilmar::importer
