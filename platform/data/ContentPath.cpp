/*
 * Turns a file name found in data into a path under the content folder, and reads files whole,
 * reporting failures as DataError.
 */
#include "platform/data/ContentPath.h"

#include <fstream>
#include <sstream>

#include "platform/data/DataError.h"

namespace fb {

std::filesystem::path ContentPath::Resolve(const std::filesystem::path& contentDir,
                                           const std::string& name, const char* what) {
  std::filesystem::path rel(name);
  if (name.empty() || rel.is_absolute())
    throw DataError("'" + name + "' is not " + what + " inside the content folder");
  // Whole path parts are compared: "a..b" passes, while "a/../b" is refused even though it would
  // end up inside the folder.
  for (const auto& part : rel)
    if (part == "..") throw DataError("'" + name + "' leaves the content folder");
  return (contentDir / rel).lexically_normal();
}

std::string ContentPath::Read(const std::filesystem::path& full, const std::string& name) {
  std::ifstream in(full, std::ios::binary);
  if (!in) throw DataError(name + ": cannot read file");
  std::stringstream text;
  text << in.rdbuf();
  // Reaching the end of the file does not set bad(), so an empty file gives an empty string, not
  // an error.
  if (in.bad()) throw DataError(name + ": read error");
  return text.str();
}

}  // namespace fb
