#pragma once
#include <filesystem>
#include <string>

namespace fuzz {

// A scratch copy of the shipped content folder for one fuzzing process, removed at exit, so
// inputs can instance shipped templates and models.
const std::filesystem::path& ScratchContent();
// Writes `bytes` to `path`, replacing it.
void WriteFile(const std::filesystem::path& path, const std::string& bytes);

}  // namespace fuzz
