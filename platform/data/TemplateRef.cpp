/*
 * Reads the pose of a template's first root straight from its parsed file, so asking for it builds
 * no copy of the template.
 */
#include "platform/data/TemplateRef.h"

#include "platform/core/Fault.h"
#include "platform/data/ObjectSpec.h"

namespace fb {

namespace {
const ObjectSpec& Root(const FileSpec* f) {
  if (!f || f->roots.empty()) throw MissingReferenceFault("the template is not set");
  return f->roots[0];
}
}  // namespace

Vec3 TemplateRef::rootPosition() const {
  return Root(file_.get()).position;
}

Quat TemplateRef::rootRotation() const {
  return Quat::Euler(Root(file_.get()).rotation);
}

}  // namespace fb
