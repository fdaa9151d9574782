/*
 * Maps points between a window and a canvas's reference pixels, and keeps a canvas's own reference
 * size usable. The scale and both mappings come from one fit calculation, so the two directions
 * undo each other up to rounding. A reference size that is zero, negative or not finite is
 * replaced by the default.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneQuery.h"
#include "platform/data/ComponentRegistry.h"

namespace fb {

FB_COMPONENT(Canvas) {
  type.Field("referenceResolution", &Canvas::referenceResolution);
  type.Field("sortingOrder", &Canvas::sortingOrder);
}

namespace {
bool Drawable(Vec2 r) {
  return std::isfinite(r.x) && std::isfinite(r.y) && r.x > 0 && r.y > 0;
}
}  // namespace

void Canvas::Awake() {
  if (!Drawable(referenceResolution)) {
    WorldLog(gameObject().world())
        .Write(LogLevel::Warning, "ui: Canvas on " + gameObject().path() +
                                      ": reference resolution must be positive; using 1280x720");
    referenceResolution = kDefaultResolution;
  }
}

Vec2 Canvas::resolution() const {
  // Checked again here because the field is public and may be overwritten after Awake, or read
  // before it.
  return Drawable(referenceResolution) ? referenceResolution : kDefaultResolution;
}

namespace {
// Window pixels per canvas unit and the canvas's top-left corner in the window: the whole canvas
// fits, centred both ways. Null when the window or the reference has no area.
bool Fit(Vec2 window, Vec2 reference, float& scale, Vec2& corner) {
  // Written as !(x > 0) so that a NaN window size fails as well.
  if (!(window.x > 0) || !(window.y > 0) || !Drawable(reference)) return false;
  // For a 1280x720 reference, a 1600x720 window gives min(1.25, 1) = 1 and a corner of (160, 0):
  // margins of 160 pixels at each side.
  scale = std::min(window.x / reference.x, window.y / reference.y);
  if (!std::isfinite(scale) || !(scale > 0)) return false;
  corner = {(window.x - reference.x * scale) * 0.5f, (window.y - reference.y * scale) * 0.5f};
  return true;
}
}  // namespace

float Canvas::WindowScale(Vec2 window, Vec2 reference) {
  float scale = 0;
  Vec2 corner;
  return Fit(window, reference, scale, corner) ? scale : 0;
}

Vec2 Canvas::WindowToCanvas(Vec2 p, Vec2 window, Vec2 reference) {
  float scale = 0;
  Vec2 corner;
  if (!Fit(window, reference, scale, corner)) return {0, 0};
  return {(p.x - corner.x) / scale, (p.y - corner.y) / scale};
}

Vec2 Canvas::CanvasToWindow(Vec2 p, Vec2 window, Vec2 reference) {
  float scale = 0;
  Vec2 corner;
  if (!Fit(window, reference, scale, corner)) return {0, 0};
  return {p.x * scale + corner.x, p.y * scale + corner.y};
}

}  // namespace fb
