/*
 * Exposes the mesh renderer's model and colour as named component fields.
 */
#include "platform/mesh/MeshRenderer.h"

#include "platform/data/ComponentRegistry.h"

namespace fb {

FB_COMPONENT(MeshRenderer) {
  type.Field("model", &MeshRenderer::model);
  type.Field("color", &MeshRenderer::color);
}

}  // namespace fb
