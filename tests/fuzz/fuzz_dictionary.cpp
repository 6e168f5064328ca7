// Fuzz target for the QUILMAR.DCT reader: the input bytes are the file, put through
// the engine as dictionary_exercise.h describes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "dictionary_exercise.h"
#include "memory_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const quilmar::fuzz::MemoryFile file("fuzz_dictionary");
  file.write(data, size);
  quilmar::fuzz::exercise_file(file.path());
  return 0;
}
