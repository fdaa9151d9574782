#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace fb {
class Text;
}

namespace game {

// Kill and save counts on two labels.
class LevelStatics : public fb::Component {
 public:
  static inline fb::Ref<LevelStatics> instance;
  fb::Ref<fb::Text> Killtext;
  fb::Ref<fb::Text> MarkText;
  int Kill = 0;
  int Saves = 0;

  void Start() override;
  void AddKills(int amount);
  void AddSave(int amount);
};

}  // namespace game
