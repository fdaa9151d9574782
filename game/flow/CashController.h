#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/List.h"

namespace fb {
class Text;
}

namespace game {

// The mission-type shop: sells the purchasable mission types for cash, strictly in order.
class CashController : public fb::Component {
 public:
  fb::Ref<fb::Text> cashtext;   // ":" and the cash total
  fb::Ref<fb::Text> paneltext;  // the message line
  fb::ObjectRef panel;          // the message panel

  CashController();
  void Start() override;
  void Update() override;  // follows every change to the total, whoever made it

  void Unlock(int levelnumber);  // 1 for the first purchasable type
  void PanelbUTTON();

 private:
  fb::List<int> Amount;  // price of the next type, by number already bought
  int shownRevision_ = -1;
  void ShowCash();
};

}  // namespace game
