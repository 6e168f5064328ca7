// Compiles a dictionary source and shows where the bits of its entry streams go: by entry
// part (word keys and bodies, numbered keys and bodies, notes), by symbol class, and
// against an ideal coder of the same parse.
//
//   build/bench/stream_costs SOURCE_FOLDER
#include <cstdio>

#include "builder/builder.h"
#include "builder/stream_costs.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: stream_costs SOURCE_FOLDER\n");
    return 2;
  }
  quilmar::builder::StreamCosts costs;
  const quilmar::builder::BuildResult result = quilmar::builder::build_from_source_dir(argv[1], &costs);
  if (!result.ok()) {
    std::fprintf(stderr, "stream_costs: %s\n", result.error.c_str());
    return 1;
  }
  std::printf("%s: %zu bytes\n%s", argv[1], result.bytes.size(), quilmar::builder::describe_stream_costs(costs).c_str());
  return 0;
}
