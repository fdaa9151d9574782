#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace fb {
class Camera;
class ValueBarSpawner;
}  // namespace fb

namespace game {

// Hides its object's floating bar while scenery stands between the view and the bar, so a hunter
// behind a wall shows no bar over the wall. Other movers never hide it. It looks every few frames,
// the crowd taking turns, so a street full of hunters casts a few lines a frame, not one each.
class BarSight : public fb::Component {
 public:
  static constexpr int kEvery = 6;         // frames between two looks of one object
  static constexpr float kRadius = 0.15f;  // of the line, so a chink between walls hides nothing

  void Start() override;
  void Update() override;

  bool blocked() const { return blocked_; }
  // Looks now, off the turn.
  void Look();

 private:
  fb::Ref<fb::ValueBarSpawner> spawner_;
  fb::Ref<fb::Camera> camera_;
  unsigned phase_ = 0;
  bool blocked_ = false;
};

}  // namespace game
