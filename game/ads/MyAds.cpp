/*
 * Hides every button of a strip and shows one picked at random, at start and again whenever
 * Allfalse is called. The four promo operations each pass a fixed index, 0 to 3, to OpenPromo,
 * which looks the address up in the settings at each call.
 */
#include "game/ads/MyAds.h"

#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Settings.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/ui/Button.h"

namespace game {

using namespace fb;

FB_COMPONENT(MyAds) {
  type.Field("uibuttons", &MyAds::uibuttons);
  type.Operation("Allfalse", &MyAds::Allfalse);
  type.Operation("adPromoA", &MyAds::adPromoA);
  type.Operation("adPromoB", &MyAds::adPromoB);
  type.Operation("adPromoC", &MyAds::adPromoC);
  type.Operation("adPromoD", &MyAds::adPromoD);
}

namespace {
void OpenPromo(size_t index) {
  std::vector<std::string> urls = Settings::Strings("promoUrls");
  // A settings file with fewer addresses is a fault of the settings, not of the button.
  Application::OpenURL(index < urls.size() ? urls[index] : std::string());
}
}  // namespace

void MyAds::Start() {
  Allfalse();
}

// Despite the name, one button is left on. Hiding them all first clears the previous pick, so two
// never show together.
void MyAds::Allfalse() {
  for (Ref<Button>& b : uibuttons) b->gameObject().SetActive(false);
  int pick = Random::Range(0, uibuttons.Length());
  uibuttons[pick]->gameObject().SetActive(true);
}

void MyAds::adPromoA() {
  OpenPromo(0);
}
void MyAds::adPromoB() {
  OpenPromo(1);
}
void MyAds::adPromoC() {
  OpenPromo(2);
}
void MyAds::adPromoD() {
  OpenPromo(3);
}

}  // namespace game
