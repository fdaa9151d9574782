#pragma once
#include <memory>
#include <string>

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
  bool operator==(std::nullptr_t) const { return file_ == nullptr; }

 private:
  std::shared_ptr<const FileSpec> file_;
  std::string path_;
};

}  // namespace fb
