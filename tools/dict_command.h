// The quilmar-dict command line: build, lookup, dump and stats.
//
//   quilmar-dict build SOURCE_DIR OUT.DCT
//   quilmar-dict lookup [--dict FILE] [--from LANG|any] [--prompt LANG] [--json] [WORD... | -]
//   quilmar-dict dump FILE
//   quilmar-dict stats FILE
//   quilmar-dict --help | --version, and COMMAND --help
//
// Exit codes: 0 success; 1 a build error, a word not found or a damaged file; 2 bad
// arguments (with a usage line) or a file that cannot be read or opened.
#pragma once

#include <istream>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

namespace quilmar::tools {

// args excludes the program name; program_path is the program's own path, beside which
// the default dictionary QUILMAR.DCT is looked for; lookup reads words from in when it
// is given none.
int run_quilmar_dict(std::span<const std::string> args, std::string_view program_path, std::istream& in,
                     std::ostream& out, std::ostream& err);
// The same with an empty standard input.
int run_quilmar_dict(std::span<const std::string> args, std::string_view program_path, std::ostream& out,
                     std::ostream& err);

// An entry text as dump prints it: UTF-8, the key separator 0x13 shown as a tab, other
// characters as the PC shows them.
std::string dump_line(std::string_view entry);

}  // namespace quilmar::tools
