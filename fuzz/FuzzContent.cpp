/*
 * Builds a scratch folder for the process on the first call, with the content copied in and an
 * empty save folder, and afterwards returns the same path, which doubles as the already-built
 * flag.
 */
#include "fuzz/FuzzContent.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>

namespace fuzz {

namespace {
std::filesystem::path g_scratch;
void RemoveScratch() {
  // With an error code remove_all does not throw on a filesystem error; an exception leaving an
  // atexit handler would end in std::terminate.
  std::error_code ec;
  std::filesystem::remove_all(g_scratch, ec);
}
}  // namespace

const std::filesystem::path& ScratchContent() {
  if (g_scratch.empty()) {
    // Saves sync to disk on every flush; in memory that costs nothing, so more inputs are tried.
    std::error_code ec;
    std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec)
                                     ? std::filesystem::path("/dev/shm")
                                     : std::filesystem::temp_directory_path();
    // The process id keeps parallel fuzzers apart; a folder left under a reused id is cleared
    // next.
    g_scratch = base / ("floodbite-fuzz-" + std::to_string(::getpid()));
    std::filesystem::remove_all(g_scratch);
    std::filesystem::create_directories(g_scratch);
    std::filesystem::copy(FB_CONTENT_DIR, g_scratch / "content",
                          std::filesystem::copy_options::recursive);
    std::filesystem::create_directories(g_scratch / "save");
    std::atexit(RemoveScratch);
  }
  return g_scratch;
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace fuzz
