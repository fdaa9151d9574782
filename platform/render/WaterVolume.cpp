/*
 * Registers each WaterVolume data member with the component registry, pairing a text name with a
 * member pointer.
 */
#include "platform/render/WaterVolume.h"

#include "platform/data/ComponentRegistry.h"

namespace fb {

// The names are plain strings, so renaming a member leaves its registered name unchanged, and a
// new member stays unregistered until it gets a line here.
FB_COMPONENT(WaterVolume) {
  type.Field("underwater", &WaterVolume::underwater);
  type.Field("surfaceY", &WaterVolume::surfaceY);
  type.Field("topColor", &WaterVolume::topColor);
  type.Field("horizonColor", &WaterVolume::horizonColor);
  type.Field("bottomColor", &WaterVolume::bottomColor);
  type.Field("deepTint", &WaterVolume::deepTint);
  type.Field("depthRange", &WaterVolume::depthRange);
  type.Field("fogDensity", &WaterVolume::fogDensity);
  type.Field("caustics", &WaterVolume::caustics);
  type.Field("shafts", &WaterVolume::shafts);
}

}  // namespace fb
