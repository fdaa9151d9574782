/*
 * Places a bar over a moving target by projecting its world anchor through the camera into window
 * pixels, then into canvas pixels. Nothing is cached, so each call follows the target's current
 * position.
 */
#include "platform/ui/FloatingBar.h"

#include <cmath>

#include "platform/core/Transform.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiCamera.h"

namespace fb {

FB_COMPONENT(FloatingBar) {
  type.Field("target", &FloatingBar::target);
  type.Field("offset", &FloatingBar::offset);
}

std::optional<Vec3> FloatingBar::WorldAnchor() const {
  Transform* t = target.Get();
  if (!t) return std::nullopt;
  return t->position() + offset;
}

std::optional<CanvasRect> FloatingBar::ScreenRect(const UiCamera& cam, Vec2 reference,
                                                  const RectTransform* rt) const {
  std::optional<Vec3> anchor = WorldAnchor();
  if (!anchor || !(cam.screenW > 0) || !(cam.screenH > 0)) return std::nullopt;
  const Mat4& m = cam.viewProj;
  Vec3 p = *anchor;
  // Rows 0, 1 and 3 of the matrix suffice, as depth is not needed.
  float cx = m.At(0, 0) * p.x + m.At(0, 1) * p.y + m.At(0, 2) * p.z + m.At(0, 3);
  float cy = m.At(1, 0) * p.x + m.At(1, 1) * p.y + m.At(1, 2) * p.z + m.At(1, 3);
  float cw = m.At(3, 0) * p.x + m.At(3, 1) * p.y + m.At(3, 2) * p.z + m.At(3, 3);
  // At or behind the eye the projection flips; such a bar is simply not shown.
  if (!(cw > 1e-6f)) return std::nullopt;
  float nx = cx / cw, ny = cy / cw;
  if (!std::isfinite(nx) || !std::isfinite(ny)) return std::nullopt;
  // Maps -1..1 to pixels and flips y to point down: (0, 0.5) on a 1280x720 screen becomes (640,
  // 180).
  Vec2 window{(nx * 0.5f + 0.5f) * cam.screenW, (0.5f - ny * 0.5f) * cam.screenH};
  Vec2 at = Canvas::WindowToCanvas(window, {cam.screenW, cam.screenH}, reference);
  Vec2 size = rt ? rt->sizeDelta : kDefaultSize;
  Vec2 pivot = rt ? rt->pivot : Vec2{0.5f, 0.5f};
  // Added after the conversion, so the offset is in reference pixels.
  if (rt) at = at + rt->anchoredPosition;
  // The pivot is the point that sits on the anchor: at (640, 180) the default size and pivot give
  // a corner at (600, 175).
  return CanvasRect{at.x - pivot.x * size.x, at.y - pivot.y * size.y, size.x, size.y};
}

}  // namespace fb
