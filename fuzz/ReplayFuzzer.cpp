// Replay files: any bytes are a recording or a refusal with a reason, never a crash; a recording
// that is read back writes out as the same recording.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/ReplayFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  auto r = ParseReplay(std::string(reinterpret_cast<const char*>(data), size), error);
  if (!r) {
    if (error.empty()) std::abort();
    return 0;
  }
  const std::string once = WriteReplay(*r);
  auto again = ParseReplay(once, error);
  if (!again || WriteReplay(*again) != once) std::abort();
  return 0;
}
