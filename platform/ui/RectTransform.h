#pragma once
#include <optional>

#include "platform/core/Component.h"
#include "platform/math/Vec2.h"
#include "platform/ui/CanvasRect.h"

namespace fb {

class Canvas;
class GameObject;
struct UiCamera;

// An interface object's rectangle relative to its parent's: anchors pick a region of the parent
// (0..1, (0,0) top-left), sizeDelta is added to that region's size, and the pivot (0..1 of the
// rect itself) sits at the anchors' pivot point moved by anchoredPosition. Everything y down.
class RectTransform : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{0, 0};
  Vec2 sizeDelta{100, 100};

  CanvasRect Layout(const CanvasRect& parent) const;
};

// The outermost canvas on the object or its ancestors (nested canvases belong to it); nullptr when
// the object is not part of an interface.
Canvas* FindCanvas(const GameObject& o);

// The object's rect given its parent's: a canvas's own object is the whole canvas, an object
// without RectTransform counts as the whole canvas, a floating bar is placed by the camera (none
// when there is no camera or the anchor is behind it).
std::optional<CanvasRect> ChildRect(const GameObject& o, const CanvasRect& parentRect,
                                    const Canvas& canvas, const UiCamera* cam);

// The rect of any interface object in its canvas's reference pixels; none when it is not under a
// canvas (or is a floating bar that cannot be placed without a camera).
std::optional<CanvasRect> CanvasRectOf(const GameObject& o, const UiCamera* cam = nullptr);

}  // namespace fb
