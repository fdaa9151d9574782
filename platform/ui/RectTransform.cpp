/*
 * Computes where interface objects lie in their canvas's reference pixels. CanvasRectOf climbs to
 * the outermost canvas and applies ChildRect on the way back down, one object at a time, while a
 * caller already walking the tree can call ChildRect directly.
 */
#include "platform/ui/RectTransform.h"

#include "platform/core/GameObject.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FloatingBar.h"

namespace fb {

FB_COMPONENT(RectTransform) {
  type.Field("anchorMin", &RectTransform::anchorMin);
  type.Field("anchorMax", &RectTransform::anchorMax);
  type.Field("pivot", &RectTransform::pivot);
  type.Field("anchoredPosition", &RectTransform::anchoredPosition);
  type.Field("sizeDelta", &RectTransform::sizeDelta);
}

CanvasRect RectTransform::Layout(const CanvasRect& p) const {
  float ax0 = p.x + anchorMin.x * p.width, ax1 = p.x + anchorMax.x * p.width;
  float ay0 = p.y + anchorMin.y * p.height, ay1 = p.y + anchorMax.y * p.height;
  float w = ax1 - ax0 + sizeDelta.x;
  float h = ay1 - ay0 + sizeDelta.y;
  float px = ax0 + (ax1 - ax0) * pivot.x + anchoredPosition.x;
  float py = ay0 + (ay1 - ay0) * pivot.y + anchoredPosition.y;
  // In a parent of 400x200 at (0, 0), the default anchors, pivot and size with anchoredPosition
  // (10, 0) put the pivot at (210, 100), so the result is (160, 50, 100, 100).
  return {px - pivot.x * w, py - pivot.y * h, w, h};
}

Canvas* FindCanvas(const GameObject& o) {
  Canvas* found = nullptr;
  for (const GameObject* g = &o; g; g = g->parent())
    if (Canvas* c = g->GetComponent<Canvas>()) found = c;
  return found;
}

std::optional<CanvasRect> ChildRect(const GameObject& o, const CanvasRect& parentRect,
                                    const Canvas& canvas, const UiCamera* cam) {
  if (&o == &canvas.gameObject()) return canvas.rect();
  const auto* rt = o.GetComponent<RectTransform>();
  if (const auto* bar = o.GetComponent<FloatingBar>()) {
    if (!cam) return std::nullopt;
    return bar->ScreenRect(*cam, canvas.resolution(), rt);
  }
  if (!rt) return canvas.rect();
  return rt->Layout(parentRect);
}

std::optional<CanvasRect> CanvasRectOf(const GameObject& o, const UiCamera* cam) {
  Canvas* canvas = FindCanvas(o);
  if (!canvas) return std::nullopt;
  if (&o == &canvas->gameObject()) return canvas->rect();
  // The parent exists: the canvas was found on this object or above it, and the line before rules
  // out this object.
  std::optional<CanvasRect> parent = CanvasRectOf(*o.parent(), cam);
  if (!parent) return std::nullopt;
  return ChildRect(o, *parent, *canvas, cam);
}

}  // namespace fb
