/*
 * Points the player to the nearest tagged target that the main camera can't see. Each LateUpdate
 * picks the target, tests it against the view in camera space, and hides the arrow if it is
 * visible or missing. Otherwise the target's side becomes a unit direction, which places the arrow
 * on the canvas border and the dot at a fixed radius.
 */
#include "game/enemies/EnemyIndicator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace game {

using namespace fb;

FB_COMPONENT(EnemyIndicator) {
  type.Field("targetTag", &EnemyIndicator::targetTag);
  type.Field("arrow", &EnemyIndicator::arrow);
  type.Field("pointer", &EnemyIndicator::pointer);
  type.Field("margin", &EnemyIndicator::margin);
  type.Field("pointerRadius", &EnemyIndicator::pointerRadius);
}

namespace {

// Linear search by straight distance; a tie keeps the earlier object, and no match gives null.
GameObject* Nearest(const std::string& tag, Vec3 from) {
  GameObject* best = nullptr;
  float bestD = std::numeric_limits<float>::max();
  for (GameObject* o : GameObject::FindGameObjectsWithTag(tag)) {
    float d = Vec3::Distance(o->transform().position(), from);
    if (d < bestD) best = o, bestD = d;
  }
  return best;
}

}  // namespace

void EnemyIndicator::LateUpdate() {
  Camera* cam = Camera::Main();
  GameObject* player = GameObject::FindWithTag("Player");
  GameObject* target = nullptr;
  if (cam) {
    // With no player object to measure from, the camera's own position stands in.
    Vec3 from = player ? player->transform().position() : cam->transform().position();
    target = Nearest(targetTag, from);
  }
  Vec3 local;
  float tanV = 0, aspect = 1;
  bool offScreen = false;
  if (target) {
    local = cam->transform().InverseTransformPoint(target->transform().position());
    tanV = std::tan(cam->fieldOfView * 0.5f * 3.14159265f / 180.f);
    aspect = Screen::height() > 0 ? float(Screen::width()) / float(Screen::height()) : 1.f;
    // The visible half-height at depth z is z * tanV, and the half-width is that times aspect.
    // With a 60 degree view at 16:9, a target 10 deep is in view up to about 5.8 up or down and
    // 10.3 sideways. Anything at or before the near plane counts as off screen.
    offScreen = local.z <= cam->nearClipPlane || std::abs(local.x) > local.z * tanV * aspect ||
                std::abs(local.y) > local.z * tanV;
  }
  showing_ = offScreen;
  arrow->SetActive(showing_);
  if (!showing_) return;

  // Direction on screen (y down), as the view would see it; behind the camera the sides still
  // hold, and straight behind reads as below.
  Vec2 dir{local.x / aspect, -local.y};
  float len = std::sqrt(dir.x * dir.x + dir.y * dir.y);
  dir = len > 1e-4f ? Vec2{dir.x / len, dir.y / len} : Vec2{0, 1};

  Canvas* canvas = FindCanvas(*arrow);
  Vec2 size = canvas ? canvas->resolution() : Canvas::kDefaultResolution;
  float hx = std::max(0.f, size.x * 0.5f - margin), hy = std::max(0.f, size.y * 0.5f - margin);
  // Stretches the direction until it meets the nearer border of the inset rectangle; a component
  // near zero gets a huge limit so the other one decides. On 1920x1080 with margin 56, hx is 904
  // and hy 484; direction (0.8, 0.6) gives min(1130, 806.7), so the marker sits at about (645,
  // 484).
  float s = std::min(std::abs(dir.x) > 1e-6f ? hx / std::abs(dir.x) : hx * 1e6f,
                     std::abs(dir.y) > 1e-6f ? hy / std::abs(dir.y) : hy * 1e6f);
  Ref<RectTransform> marker = arrow->GetComponent<RectTransform>();
  marker->anchoredPosition = {dir.x * s, dir.y * s};
  if (pointer) {
    Ref<RectTransform> dot = pointer->GetComponent<RectTransform>();
    dot->anchoredPosition = {dir.x * pointerRadius, dir.y * pointerRadius};
  }
}

}  // namespace game
