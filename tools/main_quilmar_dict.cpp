// quilmar-dict: compiles, looks up, lists and measures Quilmar dictionaries.
#include <iostream>
#include <string>
#include <vector>

#include "platform/program_dir.h"
#include "tools/dict_command.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  const std::string program = quilmar::platform::own_program_path(argc > 0 ? argv[0] : "");
  return quilmar::tools::run_quilmar_dict(args, program, std::cin, std::cout, std::cerr);
}
