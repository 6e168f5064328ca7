// swap: the resident swapper for terminal programs in tmux (see swap/swap_program.h).
#include <iostream>
#include <string>
#include <vector>

#include "swap/swap_program.h"

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  const int status = quilmar::swap::run_swap(argc > 0 ? argv[0] : "", arguments, std::cout);
  std::cout.flush();
  return status;
}
