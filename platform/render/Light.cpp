/*
 * Registers the light's two colours by name as component fields.
 */
#include "platform/render/Light.h"

#include "platform/data/ComponentRegistry.h"

namespace fb {

FB_COMPONENT(Light) {
  type.Field("color", &Light::color);
  type.Field("ambient", &Light::ambient);
}

}  // namespace fb
