#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/List.h"

namespace fb {
class Button;
}

namespace game {

// The promotion strip: one randomly chosen button shows, each opening a promoted game's page.
class MyAds : public fb::Component {
 public:
  fb::List<fb::Ref<fb::Button>> uibuttons;

  void Start() override;

  void Allfalse();
  void adPromoA();
  void adPromoB();
  void adPromoC();
  void adPromoD();
};

}  // namespace game
