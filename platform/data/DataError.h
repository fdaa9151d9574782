#pragma once
#include <stdexcept>
#include <string>

namespace fb {

// A fault in a data file (scene, template, settings): reported with the file and object path.
class DataError : public std::runtime_error {
 public:
  explicit DataError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace fb
