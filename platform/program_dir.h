// Where a program finds its own files: the directory part of its own path.
#pragma once

#include <string>
#include <string_view>

namespace quilmar::platform {

// The path up to and including its last separator (':', '\' or '/'), found by scanning
// backwards from the last character; empty when the only separator found is the first
// character, or there is none.
std::string program_dir(std::string_view program_path);

// The program's own path: argv[0] when it holds a separator, with its symbolic links
// followed when it names a file here, else the path of the running executable (empty
// when that cannot be learnt).
std::string own_program_path(const char* argv0);

}  // namespace quilmar::platform
