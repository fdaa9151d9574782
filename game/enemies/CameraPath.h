#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/List.h"

namespace game {

// Drives its object round a loop of waypoints; each "Path" trigger it meets moves it on.
class CameraPath : public fb::Component {
 public:
  static constexpr float kStep = 0.08f;  // per frame, not scaled

  fb::ObjectRef PathGet;  // own path, used when isEnemy is false
  fb::List<fb::TransformRef> Path;
  int Currentpoint = 0;
  bool isEnemy = false;  // true: keeps the path handed over by AssignPath
  // Each target type drives its own way: a lumbering bus steps less a frame than a darting taxi,
  // a jet-ski swings from side to side between its waypoints (weave: the swing's half-width).
  float step = kStep;  // per frame, not scaled
  float weave = 0;

  void Start() override;
  void Update() override;
  void OnTriggerEnter(fb::Collider& other) override;

  void AssignPath(fb::Transform& pathget);

 private:
  int frames_ = 0;
};

}  // namespace game
