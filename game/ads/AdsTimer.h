#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace fb {
class Text;
}

namespace game {

// A panel that counts seconds down and then asks the facade for one interstitial.
class AdsTimer : public fb::Component {
 public:
  static inline fb::Ref<AdsTimer> instance;
  bool showads = false;  // counting while set; cleared when the count runs out
  float adsTimer = 3;    // seconds left
  fb::ObjectRef adsPanel;
  fb::Ref<fb::Text> adstext;

  void Awake() override;
  void Update() override;
  void ShowAdsPanel();
  void HidesAdsPanel();
};

}  // namespace game
