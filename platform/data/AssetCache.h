#pragma once
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>

namespace fb {

// The content files scene data has read, shared by every object that names them until a reload
// empties the cache, so files changed on disk are read again. The engine's loader owns it.
class AssetCache {
 public:
  // The asset of type T at `fullPath`, made by `read()` the first time; read() throws on bad data.
  template <class T, class Read>
  std::shared_ptr<const T> Get(const std::string& fullPath, Read&& read) {
    std::shared_ptr<const void>& slot = entries_[{std::type_index(typeid(T)), fullPath}];
    if (!slot) slot = std::shared_ptr<const T>(read());
    return std::static_pointer_cast<const T>(slot);
  }
  void Clear() { entries_.clear(); }

 private:
  std::map<std::pair<std::type_index, std::string>, std::shared_ptr<const void>> entries_;
};

}  // namespace fb
