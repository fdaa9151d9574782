#pragma once
#include <optional>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"
#include "platform/ui/CanvasRect.h"

namespace fb {

class RectTransform;
struct UiCamera;

// Marks an interface object that floats over a scene object: it keeps the world anchor (the
// target's position plus a world offset), and its rect is worked out from the camera when drawn.
class FloatingBar : public Component {
 public:
  static constexpr Vec2 kDefaultSize{80, 10};

  TransformRef target;
  Vec3 offset{0, 2, 0};

  // None when the target is gone.
  std::optional<Vec3> WorldAnchor() const;
  // The anchor projected into a canvas of `reference` pixels; the RectTransform, when there is
  // one, gives size, pivot and a screen offset (anchoredPosition). None when the anchor is behind
  // the camera or the camera has no screen.
  std::optional<CanvasRect> ScreenRect(const UiCamera& cam, Vec2 reference,
                                       const RectTransform* rt) const;
};

}  // namespace fb
