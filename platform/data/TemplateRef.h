#pragma once
#include <memory>
#include <string>

#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"

namespace fb {

struct FileSpec;

// A template file named in scene data; copies are made with GameObject::Instantiate.
class TemplateRef {
 public:
  TemplateRef() = default;
  TemplateRef(std::shared_ptr<const FileSpec> parsed, std::string path)
      : file_(std::move(parsed)), path_(std::move(path)) {}
  const FileSpec* file() const { return file_.get(); }
  const std::string& path() const { return path_; }
  explicit operator bool() const { return file_ != nullptr; }
  // The root's own pose as its file writes it (zero and no turn when unset).
  Vec3 rootPosition() const;
  Quat rootRotation() const;
  bool operator==(std::nullptr_t) const { return file_ == nullptr; }

 private:
  std::shared_ptr<const FileSpec> file_;
  std::string path_;
};

}  // namespace fb
