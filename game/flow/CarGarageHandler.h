#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/List.h"

namespace fb {
class Text;
template <class R>
class RecordBuilder;
}  // namespace fb

namespace game {

// The shark garage: browse the sharks one at a time, buy those not owned, select one to play.
class CarGarageHandler : public fb::Component {
 public:
  // One garage entry, held by value in the list.
  struct Cars {
    fb::ObjectRef Car;     // display model
    std::string titile;    // title shown
    int UnlockStatus = 0;  // kept for the data; nothing reads it
    int UnlockPrice = 0;   // cash
    std::string CarKey;    // plain store key of ownership (1 = owned)

    static void Describe(fb::RecordBuilder<Cars>& r);
  };

  static inline fb::Ref<CarGarageHandler> instance;
  fb::List<Cars> carlist;
  fb::Ref<fb::Text> TitleText;
  fb::Ref<fb::Text> PriceText;
  fb::ObjectRef ButtonSelect;
  fb::ObjectRef ButtonUnlock;
  fb::ObjectRef ImageLock;
  fb::ObjectRef ButtonPlay;
  fb::ObjectRef SelectedImage;
  fb::ObjectRef nextButton;
  fb::ObjectRef PrevButton;
  fb::ObjectRef PanelLessCash;

  void Start() override;

  void NextButton();
  void LoadPrev();
  void UnlockButton();
  void SelectButton();
  void PanelCashFalse();

  int currentIndex() const { return current; }

 private:
  void LoadContant(int index);
  void AllFalse();
  bool Owned(int index) const;

  int current = 0;
};

}  // namespace game
