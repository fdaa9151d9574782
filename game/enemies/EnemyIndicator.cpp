/*
 * Places a marker near the screen's edge while the mission's goal is outside the camera's view.
 * Each LateUpdate turns the goal into camera space, tests it against the view, and hides the
 * marker or has EdgePoint choose its spot. The inner pointer and the caption are then set from
 * that same spot and goal.
 */
#include "game/enemies/EnemyIndicator.h"

#include <algorithm>
#include <cmath>

#include "game/level/MissionGoal.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/math/Trig.h"
#include "platform/math/Vec3.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace game {

using namespace fb;

FB_COMPONENT(EnemyIndicator) {
  type.Field("arrow", &EnemyIndicator::arrow);
  type.Field("pointer", &EnemyIndicator::pointer);
  type.Field("label", &EnemyIndicator::label);
  type.Field("inset", &EnemyIndicator::inset);
  type.Field("clearAbove", &EnemyIndicator::clearAbove);
  type.Field("clearBelow", &EnemyIndicator::clearBelow);
  type.Field("pointerRadius", &EnemyIndicator::pointerRadius);
  type.Field("targetLabel", &EnemyIndicator::targetLabel);
  type.Field("gateLabel", &EnemyIndicator::gateLabel);
  type.Field("markLabel", &EnemyIndicator::markLabel);
  type.Field("bayLabel", &EnemyIndicator::bayLabel);
}

namespace {

constexpr float kDegrees = 180.f / 3.14159265f;

}  // namespace

void EnemyIndicator::LateUpdate() {
  Camera* cam = Camera::Main();
  Transform* goal = cam ? MissionGoal::Current(MissionGoal::Player()) : nullptr;
  Vec3 local;
  bool offScreen = false;
  if (goal) {
    local = cam->transform().InverseTransformPoint(goal->position());
    float tanV = fb::Tan(cam->fieldOfView * 0.5f / kDegrees);
    float aspect = Screen::height() > 0 ? float(Screen::width()) / float(Screen::height()) : 1.f;
    // At depth z the view reaches z * tanV up and down, and aspect times that to each side. With a
    // 60 degree field and z at 10, a goal more than about 5.8 above the axis is off screen.
    offScreen = local.z <= cam->nearClipPlane || std::abs(local.x) > local.z * tanV * aspect ||
                std::abs(local.y) > local.z * tanV;
  }
  showing_ = offScreen;
  arrow->SetActive(showing_);
  if (!showing_) return;

  Canvas* canvas = FindCanvas(*arrow);
  Vec2 at = EdgePoint(local, canvas ? canvas->resolution() : Canvas::kDefaultResolution);
  arrow->GetComponent<RectTransform>()->anchoredPosition = at;
  if (pointer) {
    float length = std::sqrt(at.x * at.x + at.y * at.y);
    // Insets that use up the whole canvas put the marker at the centre, which gives no direction,
    // so the pointer falls back to the right.
    Vec2 out = length > 1e-4f ? Vec2{at.x / length, at.y / length} : Vec2{1, 0};
    pointer->GetComponent<RectTransform>()->anchoredPosition = {out.x * pointerRadius,
                                                                out.y * pointerRadius};
  }
  if (label) {
    switch (MissionGoal::CurrentKind()) {
      case MissionGoal::Kind::Bus:
        label->SetText(bayLabel);
        break;
      case MissionGoal::Kind::Gates:
        // The goal is not null here, because showing_ is true only when one was found.
        label->SetText(goal->gameObject().CompareTag("Mark") ? markLabel : gateLabel);
        break;
      case MissionGoal::Kind::Hunt:
        label->SetText(targetLabel);
        break;
    }
  }
}

Vec2 EnemyIndicator::EdgePoint(Vec3 local, Vec2 size) const {
  // The goal's direction on the screen (y down). Behind the camera the sides still hold; the
  // way there is a turn, so it shows in the lower half.
  float x = local.x, y = -local.y;
  // A goal at (2, 3, -10) gets y = 0 + 10, so its angle is about 79 degrees, low on the right.
  if (local.z <= 0) y = std::max(y, 0.f) + std::abs(local.z);
  float angle = fb::Atan2(y, x) * kDegrees;  // 0 right, 90 down, -90 up
  bool right = x >= 0;
  // An angle inside a kept-free arc moves to that arc's edge on the goal's side: 79 becomes 55
  // with clearBelow at 35. An x of zero counts as right.
  if (std::abs(angle - 90) < clearBelow) angle = right ? 90 - clearBelow : 90 + clearBelow;
  if (std::abs(angle + 90) < clearAbove) angle = right ? -90 + clearAbove : -90 - clearAbove;
  float rx = std::max(0.f, size.x * 0.5f - inset.x), ry = std::max(0.f, size.y * 0.5f - inset.y);
  // On a 1920 by 1080 canvas with the default inset the radii are 760 and 410, so 55 degrees lands
  // near (436, 336).
  return {rx * fb::Cos(angle / kDegrees), ry * fb::Sin(angle / kDegrees)};
}

}  // namespace game
