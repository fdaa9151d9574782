/*
 * Lets the player browse the garage one entry at a time, buy entries with cash and choose one to
 * play. The index current names the entry on show, and LoadContant redraws everything for it.
 * Ownership and the selection are read from PlayerPrefs on each redraw, so a purchase writes the
 * save first and redraws afterwards.
 */
#include "game/flow/CarGarageHandler.h"

#include <string>

#include "game/core/StringKeys.h"
#include "game/flow/CashPanelHandler.h"
#include "game/flow/Wallet.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Text.h"

namespace game {

using namespace fb;

// Scene data writes an entry as {"Car": {"ref": ...}, "titile": ..., "UnlockStatus": ...,
// "UnlockPrice": ..., "CarKey": ...}.
void CarGarageHandler::Cars::Describe(RecordBuilder<Cars>& r) {
  r.Field("Car", &Cars::Car)
      .Field("titile", &Cars::titile)
      .Field("UnlockStatus", &Cars::UnlockStatus)
      .Field("UnlockPrice", &Cars::UnlockPrice)
      .Field("CarKey", &Cars::CarKey);
}

FB_COMPONENT(CarGarageHandler) {
  type.Field("carlist", &CarGarageHandler::carlist);
  type.Field("TitleText", &CarGarageHandler::TitleText);
  type.Field("PriceText", &CarGarageHandler::PriceText);
  type.Field("ButtonSelect", &CarGarageHandler::ButtonSelect);
  type.Field("ButtonUnlock", &CarGarageHandler::ButtonUnlock);
  type.Field("ImageLock", &CarGarageHandler::ImageLock);
  type.Field("ButtonPlay", &CarGarageHandler::ButtonPlay);
  type.Field("SelectedImage", &CarGarageHandler::SelectedImage);
  type.Field("nextButton", &CarGarageHandler::nextButton);
  type.Field("PrevButton", &CarGarageHandler::PrevButton);
  type.Field("PanelLessCash", &CarGarageHandler::PanelLessCash);
  type.ClassField("instance", &CarGarageHandler::instance);
  type.Operation("NextButton", &CarGarageHandler::NextButton);
  type.Operation("LoadPrev", &CarGarageHandler::LoadPrev);
  type.Operation("UnlockButton", &CarGarageHandler::UnlockButton);
  type.Operation("SelectButton", &CarGarageHandler::SelectButton);
  type.Operation("PanelCashFalse", &CarGarageHandler::PanelCashFalse);
}

namespace {
// A save without a selection reads as entry 0, which counts as owned without any purchase.
int StoredSelection() {
  return PlayerPrefs::GetInt(StringKeys::Key_PlayerSelected, 0);
}
}  // namespace

void CarGarageHandler::Start() {
  current = 0;
  PrevButton->SetActive(false);
  int selected = StoredSelection();
  if (selected < 0 || selected >= carlist.Length()) {
    // An edited save: show the free shark rather than an empty garage; the save stays as it is.
    Debug::LogWarning("stored shark " + std::to_string(selected) + " is not in the garage's " +
                      std::to_string(carlist.Length()) + " entries; showing entry 0");
    selected = 0;
  }
  current = selected;
  LoadContant(current);
  // Published only after the first entry has been drawn, so code that finds the instance also
  // finds a valid current.
  instance = this;
}

// Entry 0 is free; any other entry needs a stored 1 under its CarKey. The entry's UnlockStatus
// plays no part here.
bool CarGarageHandler::Owned(int index) const {
  return index == 0 || PlayerPrefs::GetInt(carlist[index].CarKey, 0) == 1;
}

void CarGarageHandler::LoadContant(int index) {
  // All models are hidden before one is shown, so the previous entry never stays visible beside
  // the new one.
  AllFalse();
  PrevButton->SetActive(index >= 1);
  const Cars& entry = carlist[index];
  entry.Car->SetActive(true);
  TitleText->SetText(entry.titile);
  PriceText->SetText(std::to_string(entry.UnlockPrice));
  // One flag splits the widgets into two groups: select and play for an owned entry; price, unlock
  // button and lock image for a locked one.
  bool owned = Owned(index);
  PriceText->gameObject().SetActive(!owned);
  ButtonSelect->SetActive(owned);
  ButtonUnlock->SetActive(!owned);
  ImageLock->SetActive(!owned);
  ButtonPlay->SetActive(owned);
  // Needs ownership as well as a match, so a stored index that points at a locked entry shows no
  // selected mark.
  SelectedImage->SetActive(owned && index == StoredSelection());
}

void CarGarageHandler::AllFalse() {
  SelectedImage->SetActive(false);
  for (Cars& entry : carlist) entry.Car->SetActive(false);
}

// At either end the entry on show stays exactly as it is (model and selected mark); only the
// browse button that leads nowhere goes. The next button goes once it is pressed on the last.
void CarGarageHandler::NextButton() {
  if (current >= carlist.Length() - 1) {
    nextButton->SetActive(false);
    return;
  }
  ++current;
  LoadContant(current);
}

void CarGarageHandler::LoadPrev() {
  if (current <= 0) {
    PrevButton->SetActive(false);
    return;
  }
  --current;
  LoadContant(current);
  // After a step back there is always a later entry, so the button hidden at the end returns. With
  // three entries, pressing next on index 2 hides it and going back to index 1 shows it.
  nextButton->SetActive(true);
}

void CarGarageHandler::UnlockButton() {
  int cash = Wallet::Cash();
  int price = carlist[current].UnlockPrice;
  // Exact cash is enough: 500 against a price of 500 leaves 0. Too little opens the panel and
  // changes nothing else.
  if (cash < price) {
    PanelLessCash->SetActive(true);
    return;
  }
  // The subtraction is widened so it cannot overflow an int before Wallet receives it.
  Wallet::Store(static_cast<long long>(cash) - price);
  PlayerPrefs::SetInt(carlist[current].CarKey, 1);
  // Must follow the key write, because the redraw reads that key to swap the unlock button for
  // select and play.
  LoadContant(current);
  // Comes after the new balance is stored, so the panel has the reduced amount to show.
  CashPanelHandler::instance->UpdateCashText();
}

void CarGarageHandler::SelectButton() {
  // Saves the index rather than a key, so reordering carlist would change which entry an existing
  // save selects.
  PlayerPrefs::SetInt(StringKeys::Key_PlayerSelected, current);
  SelectedImage->SetActive(true);
  // Hidden only until the next redraw, since LoadContant shows the select button for every owned
  // entry, the selected one included.
  ButtonSelect->SetActive(false);
}

void CarGarageHandler::PanelCashFalse() {
  PanelLessCash->SetActive(false);
}

}  // namespace game
