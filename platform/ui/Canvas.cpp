#include "platform/ui/Canvas.h"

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
  return Drawable(referenceResolution) ? referenceResolution : kDefaultResolution;
}

Vec2 Canvas::WindowToCanvas(Vec2 p, Vec2 window, Vec2 reference) {
  if (!(window.y > 0) || !Drawable(reference)) return {0, 0};
  float scale = window.y / reference.y;
  float left = (window.x - reference.x * scale) * 0.5f;
  return {(p.x - left) / scale, p.y / scale};
}

Vec2 Canvas::CanvasToWindow(Vec2 p, Vec2 window, Vec2 reference) {
  if (!(window.y > 0) || !Drawable(reference)) return {0, 0};
  float scale = window.y / reference.y;
  float left = (window.x - reference.x * scale) * 0.5f;
  return {p.x * scale + left, p.y * scale};
}

}  // namespace fb
