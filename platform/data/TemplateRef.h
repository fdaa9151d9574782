#pragma once
#include <memory>
#include <string>

namespace fb {

struct FileSpec;

// A template file named in scene data; copies are made with GameObject::Instantiate.
class TemplateRef {
 public:
  TemplateRef() = default;
  TemplateRef(std::shared_ptr<const FileSpec> spec, std::string path)
      : spec_(std::move(spec)), path_(std::move(path)) {}
  const FileSpec* spec() const { return spec_.get(); }
  const std::string& path() const { return path_; }
  explicit operator bool() const { return spec_ != nullptr; }
  bool operator==(std::nullptr_t) const { return spec_ == nullptr; }

 private:
  std::shared_ptr<const FileSpec> spec_;
  std::string path_;
};

}  // namespace fb
