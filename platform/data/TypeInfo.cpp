/*
 * Finds the field's address inside a component through `at`, then leaves the typed work to the
 * field's kind, which knows what the void pointer refers to.
 */
#include "platform/data/TypeInfo.h"

#include "platform/data/FieldKind.h"

namespace fb {

void FieldInfo::read(Component& c, const Json& j, LoadContext& ctx) const {
  kind->Read(at(c), j, ctx);
}

ScriptValue FieldInfo::value(const Component& c) const {
  return kind->Value(at(const_cast<Component&>(c)));
}

void FieldInfo::copy(Component& to, const Component& from, const RefRemap& remap) const {
  kind->Copy(at(to), at(const_cast<Component&>(from)), remap);
}

}  // namespace fb
