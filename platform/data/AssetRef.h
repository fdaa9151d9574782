#pragma once
#include <memory>
#include <string>

namespace fb {

// A content file named by scene data with its path inside the content folder ("audio/bite.wav").
// It is read when the scene loads, so a bad file fails the load instead of a later use.
template <class T>
struct AssetRef {
  std::string name;                // as scene data wrote it
  std::shared_ptr<const T> asset;  // null when unset

  explicit operator bool() const { return asset != nullptr; }
};

}  // namespace fb
