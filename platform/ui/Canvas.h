#pragma once
#include "platform/core/Component.h"
#include "platform/math/Vec2.h"
#include "platform/ui/CanvasRect.h"

namespace fb {

// The root of an interface tree. Its own rect is the whole reference area; everything under it is
// laid out in reference pixels (origin top-left, y down). Canvases draw by sortingOrder, then in
// hierarchy order; later is on top.
class Canvas : public Component {
 public:
  static constexpr Vec2 kDefaultResolution{1280, 720};

  Vec2 referenceResolution = kDefaultResolution;
  int sortingOrder = 0;

  void Awake() override;
  // The reference resolution, or the default when the data gave a size that cannot be drawn.
  Vec2 resolution() const;
  CanvasRect rect() const { return {0, 0, resolution().x, resolution().y}; }

  // A canvas fits inside a window whole, as large as it goes, centred both ways: wider windows show
  // margins at the sides, narrower or portrait ones above and below. A window of no size maps
  // everything to the origin.
  static float WindowScale(Vec2 windowSize, Vec2 reference);  // window pixels per unit; 0 if none
  static Vec2 WindowToCanvas(Vec2 windowPos, Vec2 windowSize, Vec2 reference);
  static Vec2 CanvasToWindow(Vec2 canvasPos, Vec2 windowSize, Vec2 reference);
};

}  // namespace fb
