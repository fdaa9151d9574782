#pragma once
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace fb {

// A file named by data (scene, template, model, clip, animator): always inside the content folder.
struct ContentPath {
  // No content file comes near this; a bigger one is refused before it is read.
  static constexpr size_t kMaxFileBytes = 64u << 20;

  // The full path of `name` under `contentDir`; DataError for an empty or absolute name, one
  // that climbs out with "..", or one whose links lead out of the folder. `what` names the kind
  // of file in the message ("a clip").
  static std::filesystem::path Resolve(const std::filesystem::path& contentDir,
                                       const std::string& name, const char* what = "a file");
  // The whole file as text; DataError naming the file when it cannot be read, is not a regular
  // file (a FIFO would stall the load) or is above kMaxFileBytes.
  static std::string Read(const std::filesystem::path& full, const std::string& name);
};

// Reads a regular file of at most `maxBytes` without ever blocking on what stands in its place
// (a FIFO, a device). Nothing, with the reason in `error`, otherwise; a read error counts (a
// file that says it is empty but fails to read is not an empty file). With `pipes`, a pipe is
// read too (a script given as `<(...)`), up to the same size.
std::optional<std::string> ReadRegularFile(const std::filesystem::path& file, size_t maxBytes,
                                           std::string& error, bool pipes = false);

}  // namespace fb
