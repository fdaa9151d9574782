#include "tests/support/TestEngine.h"

#include <fstream>

namespace fbtest {

void TempDir::Write(const std::string& rel, const std::string& text) const {
  auto p = path_ / rel;
  std::filesystem::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
}

}  // namespace fbtest
