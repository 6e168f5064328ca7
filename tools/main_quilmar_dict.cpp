// quilmar-dict: compiles, looks up, lists and measures Quilmar dictionaries. Standard
// output is gathered in one buffer and written in large pieces; standard input is read
// through a buffer of its own, made only when input is read. The standard streams keep
// their stdio defaults: unsynchronising them costs eight stream buffers at every start.
// A fault that escapes a command (which none should) still ends in one line and a
// non-zero exit.
#include <cstdio>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "platform/program_dir.h"
#include "tools/dict_command.h"
#include "tools/exit_codes.h"
#include "tools/fd_input.h"
#include "tools/fd_output.h"

int main(int argc, char** argv) {
  quilmar::tools::FdInput input_buffer(0);
  std::istream input(&input_buffer);
  quilmar::tools::FdOutput output(1);
  std::ostream out(&output);
  int code = 1;
  try {
    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    const std::string program = quilmar::platform::own_program_path(argc > 0 ? argv[0] : "");
    code = quilmar::tools::run_quilmar_dict(args, program, input, out, std::cerr);
  } catch (const std::exception& fault) {
    out.flush();
    std::cerr << "quilmar-dict: " << fault.what() << "\n";
    return 1;
  }
  out.flush();
  if (!output.ok()) {
    std::cerr << "quilmar-dict: standard output cannot be written\n";
    return quilmar::tools::EXIT_OUTPUT;
  }
  return code;
}
