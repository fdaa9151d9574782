#include "game/enemies/CameraPath.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/level/UIManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/math/Quat.h"
#include "platform/math/Trig.h"
#include "platform/math/Vec3.h"
#include "platform/physics/Collider.h"

namespace game {

using namespace fb;

FB_COMPONENT(CameraPath) {
  type.Field("PathGet", &CameraPath::PathGet);
  type.Field("Path", &CameraPath::Path);
  type.Field("Currentpoint", &CameraPath::Currentpoint);
  type.Field("isEnemy", &CameraPath::isEnemy);
  type.Field("step", &CameraPath::step);
  type.Field("weave", &CameraPath::weave);
}

void CameraPath::Start() {
  if (!isEnemy) AssignPath(PathGet->transform());
}

void CameraPath::AssignPath(Transform& pathget) {
  Path.Clear();
  Currentpoint = 0;
  int k = pathget.childCount() - 1;  // the last child is not a waypoint
  for (int i = 0; i < k; ++i) Path.Add(TransformRef(pathget.GetChild(i)));
  if (Path.empty())
    throw Fault("path " + pathget.gameObject().path() + " needs at least two children, has " +
                std::to_string(pathget.childCount()));
  // An earlier driver on this path may have left the first waypoint switched off; without its
  // trigger this driver would stop there for good.
  Path[0]->gameObject().SetActive(true);
}

void CameraPath::Update() {
  if (Path.empty()) return;  // reported when the path was handed over
  // Its step is per frame, so the lowered time scale of a pause would not stop it.
  if (UIManager::Paused()) return;
  Transform& t = transform();
  Vec3 waypoint = Path[Currentpoint]->position();
  if (weave != 0) {
    // The swing narrows to nothing at the waypoint, so its trigger is still met.
    Vec3 ahead = waypoint - t.position();
    float reach = std::min(1.0f, ahead.Magnitude() / 8.0f);
    Vec3 side = Vec3::Cross(Vec3::Up(), ahead).Normalized();
    waypoint = waypoint + side * (weave * reach * fb::Sin(0.09f * static_cast<float>(++frames_)));
  }
  t.SetPosition(Vec3::MoveTowards(t.position(), waypoint, step));
  // Standing on the waypoint gives no direction: the heading stays.
  Quat look = Quat::LookRotation(waypoint - t.position(), Vec3::Up(), t.rotation());
  t.SetRotation(Quat::Slerp(t.rotation(), look, Time::deltaTime()));
}

void CameraPath::OnTriggerEnter(Collider& other) {
  if (other.CompareTag("Path")) {
    Path[Currentpoint]->gameObject().SetActive(false);
    Currentpoint = Currentpoint < Path.Length() - 1 ? Currentpoint + 1 : 0;
  }
  Path[Currentpoint]->gameObject().SetActive(true);
}

}  // namespace game
