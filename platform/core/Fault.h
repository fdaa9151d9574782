#pragma once
#include <cstddef>
#include <stdexcept>
#include <string>

namespace fb {

// A fault of game code or scene data, caught at the hook boundary and logged; never a crash.
class Fault : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Use of a null or destroyed object or component.
class MissingReferenceFault : public Fault {
 public:
  explicit MissingReferenceFault(const std::string& what) : Fault(what) {}
};

// A scene-data list read past its end.
class IndexFault : public Fault {
 public:
  IndexFault(long long index, std::size_t size)
      : Fault("index " + std::to_string(index) + " is out of range (size " + std::to_string(size) +
              ")") {}
};

}  // namespace fb
