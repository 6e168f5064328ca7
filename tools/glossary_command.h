// The glossary commands of quilmar-dict, which edit and show the user's glossary
// (glossary/glossary.h says where it lives):
//
//   quilmar-dict add [--en WORD] [--fr WORD] [--es WORD] [--de WORD] [--it WORD] [--note TEXT]
//   quilmar-dict remove N
//   quilmar-dict glossary
//
// add appends a meaning with the words given (one language at least) and, with --note, a
// note shown behind each of them in every prompt language; remove takes meaning N out and
// renumbers those after it (in meanings.tsv and words.tsv), as the source format needs
// numbers without gaps; glossary lists the meanings. Each compiles the glossary. The new
// source is compiled before anything is written, so bad input gets one line naming the
// problem and changes nothing; the files are then replaced whole (platform/replace_file).
#pragma once

#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

#include "glossary/glossary.h"

namespace quilmar::tools {

// The glossary of the quilmar-dict at program_path (its user directory).
std::optional<glossary::GlossaryPlace> glossary_of(std::string_view program_path);

// Compiles a source folder in this process (quilmar-dict links the compiler) and writes
// the file atomically; false with the reason in error.
bool compile_glossary_here(const std::string& source_dir, const std::string& compiled, std::string& error);

int run_add(std::span<const std::string> args, std::string_view program_path, std::ostream& out, std::ostream& err);
int run_remove(std::span<const std::string> args, std::string_view program_path, std::ostream& out,
               std::ostream& err);
int run_glossary(std::span<const std::string> args, std::string_view program_path, std::ostream& out,
                 std::ostream& err);

}  // namespace quilmar::tools
