#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace fb {
class Text;
}

namespace game {

// The start delay: holds movement for two seconds after the level is shown.
class LevelUpContent : public fb::Component {
 public:
  float time = 2;
  fb::Ref<fb::Text> debugtext;

  void Start() override;
  void Update() override;
};

}  // namespace game
