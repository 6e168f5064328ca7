// Fuzz target for `quilmar-dict dump` and `stats`: the input bytes are the file. Either
// command must list or report a sound file and exit 0, or print nothing on standard
// output and exactly one line on standard error and exit non-zero; dump must list as many
// entries as stats counts.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "memory_file.h"
#include "tools/dict_command.h"

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}


struct Run {
  int code;
  std::string out;
  std::string err;
};

Run run(const char* command, const std::string& path) {
  std::ostringstream out;
  std::ostringstream err;
  const std::vector<std::string> args = {command, path};
  const int code = quilmar::tools::run_quilmar_dict(args, "quilmar-dict", out, err);
  return Run{code, out.str(), err.str()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const quilmar::fuzz::MemoryFile file("fuzz_dict_listing");
  file.write(data, size);
  const std::string path = file.path();
  const Run dump = run("dump", path);
  const Run stats = run("stats", path);
  for (const Run* r : {&dump, &stats}) {
    if (r->code == 0) {
      check(r->err.empty());
    } else {
      check(r->out.empty());
      check(std::count(r->err.begin(), r->err.end(), '\n') == 1);
    }
  }
  check((dump.code == 0) == (stats.code == 0));
  if (dump.code == 0) {
    const auto lines = static_cast<std::size_t>(std::count(dump.out.begin(), dump.out.end(), '\n'));
    const std::size_t at = stats.out.find("\nentries ");
    check(at != std::string::npos);
    std::size_t counted = 0;
    for (std::size_t i = at + 9; i < stats.out.size() && stats.out[i] != '\n'; ++i) {
      if (stats.out[i] >= '0' && stats.out[i] <= '9') counted = counted * 10 + static_cast<std::size_t>(stats.out[i] - '0');
    }
    check(counted == lines);
  }
  return 0;
}
