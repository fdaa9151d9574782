#pragma once
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

namespace fb {
class Text;
}

namespace game {

// The cash total display and the cash reward panel.
class CashPanelHandler : public fb::Component {
 public:
  static inline fb::Ref<CashPanelHandler> instance;
  fb::Ref<fb::Text> CastTotalText;  // the stored total, plain digits
  fb::ObjectRef Cashpanel;          // the reward panel

  void Start() override;
  void Update() override;  // follows every change to the total, whoever made it

  void UpdateCashText();
  void CashAdd(int cashtadd);  // shows the reward panel and banks the reward
  void CashPanelShow();        // the same with 50
  // The reward panel is up over play: play holds still until it is collected.
  static bool PanelOpen() { return instance && instance->Cashpanel->activeInHierarchy(); }

 private:
  int shownRevision_ = -1;
};

}  // namespace game
