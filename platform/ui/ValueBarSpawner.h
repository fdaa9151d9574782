#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/data/TemplateRef.h"
#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"

namespace fb {

class ValueBar;
class World;

// Gives its object a bar that floats over it: made once (from barTemplate, or a plain bar when
// there is none) under the shared "FloatingBars" canvas, shown while this component is active,
// hidden while it is not, destroyed with the object.
class ValueBarSpawner : public Component {
 public:
  static constexpr const char* kOverlayName = "FloatingBars";
  static constexpr int kOverlaySortingOrder = -100;  // under the screen interface

  TemplateRef barTemplate;
  Vec3 offset{0, 2, 0};  // world offset of the bar's anchor from the object
  Vec2 size{80, 10};     // reference pixels

  // The instance's bar; made on first use if the object has not been active yet. Null only after
  // the object is destroyed.
  ValueBar* bar();
  GameObject* barObject() const { return instance_.Get(); }

  // The shared overlay canvas for floating bars, made on first need; it survives scene loads so
  // bars of surviving objects stay with them.
  static GameObject& Overlay(World& world);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Create();
  GameObject& FromTemplate(World& world);
  GameObject& DefaultBar(World& world);
  ObjectRef instance_;
  Ref<ValueBar> bar_;
  bool destroyed_ = false;
};

}  // namespace fb
