/*
 * Shows a full-screen advertisement made of interface objects in the running world and reports how
 * it ended. Show either refuses with a failed result or passes the handler to Build, which
 * assembles the panel, wires the skip button and wraps the handler in the panel's callback. From
 * then until that callback runs, `showing_` makes the service not ready and refuses further shows.
 */
#include "platform/ads/LocalAdService.h"

#include "platform/ads/HouseAdvertisement.h"
#include "platform/core/GameObject.h"
#include "platform/core/RunServices.h"
#include "platform/core/SceneBuild.h"
#include "platform/data/Binding.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/ButtonShortcut.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace fb {

namespace {

constexpr Color kDeepWater{0.016f, 0.11f, 0.17f, 1};
constexpr Color kShallowWater{0.043f, 0.29f, 0.42f, 1};
constexpr Color kFoam{0.75f, 0.95f, 1, 1};
constexpr Color kCopy{0.5f, 0.83f, 0.91f, 1};
constexpr Color kKelp{0.12f, 0.54f, 0.36f, 1};

RectTransform& Place(GameObject& o, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 position,
                     Vec2 size) {
  auto& r = o.AddComponent<RectTransform>();
  r.anchorMin = anchorMin;
  r.anchorMax = anchorMax;
  r.pivot = pivot;
  r.anchoredPosition = position;
  r.sizeDelta = size;
  return r;
}

// Everything built this way hangs below the root, directly or through another piece, so destroying
// the root takes the whole panel down.
GameObject& Child(World& w, GameObject& parent, const char* name) {
  GameObject& o = CreateObject(w, name);
  o.SetParent(&parent, false);
  return o;
}

// Returns the text so that Build can hand the countdown label to the running advertisement.
Text& Label(GameObject& o, std::string text, int size, Color color, bool bold,
            TextAlignment alignment = TextAlignment::MiddleCenter) {
  auto& t = o.AddComponent<Text>();
  t.text = std::move(text);
  t.fontSize = size;
  t.color = color;
  t.bold = bold;
  t.alignment = alignment;
  return t;
}

}  // namespace

LocalAdService::~LocalAdService() {
  // A replaced service takes its advertisement down without reporting into a dead object.
  if (HouseAdvertisement* p = current()) {
    // A panel destroyed before its end reports a failure through this callback, so it has to be
    // cleared before the destroy. The waiting result handler goes with it and is not called.
    p->onDone = nullptr;
    GameObject::Destroy(p->gameObject());
  }
}

void LocalAdService::Initialize(const std::string& gameId, bool) {
  gameId_ = gameId;
}

bool LocalAdService::IsReady(const std::string&) const {
  // The placement is ignored: there is one panel, so every placement shares its readiness.
  return ready_ && !showing_;
}

HouseAdvertisement* LocalAdService::current() const {
  return panel_.Get();
}

void LocalAdService::Show(const std::string&, ResultHandler onResult) {
  // Build needs the engine's world, and the engine is null until the service is installed.
  if (!ready_ || showing_ || !engine()) {
    Report(std::move(onResult), ShowResult::Failed);
    return;
  }
  Build(std::move(onResult));
}

void LocalAdService::Build(ResultHandler onResult) {
  World& w = engine()->world();

  // Built off-scene, then attached at once, so its hooks see the whole panel.
  GameObject& root = CreateObject(w, "HouseAdvertisement");
  auto& canvas = root.AddComponent<Canvas>();
  canvas.sortingOrder = kSortingOrder;
  root.AddComponent<Image>().color = kDeepWater;
  // A full-screen button with no bindings keeps clicks from reaching the game underneath.
  auto& blocker = root.AddComponent<Button>();
  // Hover and press share one colour, so the backdrop does not change between the two while it
  // swallows clicks.
  blocker.highlightedColor = blocker.pressedColor = Color::White();

  GameObject& band = Child(w, root, "Band");
  // The anchors span the full width and from 0.2 to 0.8 of the height, so the band covers the
  // middle 60% with no size of its own.
  Place(band, {0, 0.2f}, {1, 0.8f}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  band.AddComponent<Image>().color = kShallowWater;

  GameObject& surface = Child(w, root, "Surface");
  // Both anchors sit at 0.2 of the height, on the band's edge, which leaves a strip 6 units thick
  // across the full width.
  Place(surface, {0, 0.2f}, {1, 0.2f}, {0.5f, 0.5f}, {0, 0}, {0, 6});
  surface.AddComponent<Image>().color = kFoam;

  GameObject& title = Child(w, root, "Title");
  Place(title, {0.5f, 0.38f}, {0.5f, 0.38f}, {0.5f, 0.5f}, {0, 0}, {1100, 140});
  Label(title, look_.title, 110, kFoam, true);

  GameObject& copy = Child(w, root, "Copy");
  Place(copy, {0.5f, 0.56f}, {0.5f, 0.56f}, {0.5f, 0.5f}, {0, 0}, {1100, 60});
  Label(copy, look_.copy, 30, kCopy, false);

  GameObject& notice = Child(w, root, "Notice");
  Place(notice, {0, 0}, {0, 0}, {0, 0}, {40, 30}, {320, 50});
  Label(notice, "Advertisement", 22, kCopy, false, TextAlignment::MiddleLeft);

  GameObject& count = Child(w, root, "Countdown");
  // Anchor and pivot name the same corner and the offset points inwards, so the margin of 40 holds
  // at any screen width.
  Place(count, {1, 0}, {1, 0}, {1, 0}, {-40, 30}, {320, 50});
  Text& countText = Label(count, "", 28, Color::White(), false, TextAlignment::MiddleRight);

  GameObject& skip = Child(w, root, "Skip");
  Place(skip, {1, 1}, {1, 1}, {1, 1}, {-40, -40}, {200, 64});
  skip.AddComponent<Image>().color = kKelp;
  auto& skipButton = skip.AddComponent<Button>();
  skipButton.normalColor = Color::White();
  // Keyboard and pad players skip with the key that presses any focused button.
  auto& skipKeys = skip.AddComponent<ButtonShortcut>();
  for (const char* k : {"Return", "KeypadEnter", "Space"}) skipKeys.keys.Add(k);
  GameObject& skipLabel = Child(w, skip, "Label");
  Place(skipLabel, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  Label(skipLabel, "Skip", 30, Color::White(), true);
  // Refresh looks at the button's own active flag and switches it on once `skipAfter` has passed.
  skip.SetActive(false);

  auto& ad = root.AddComponent<HouseAdvertisement>();
  ad.countdown = look_.countdown;
  ad.skipAfter = look_.skipAfter;
  ad.countdownText = &countText;
  ad.skipButton = ObjectRef(skip);
  // Needs the fields above. It fills the empty label before the first Update and offers the skip
  // button at once when `skipAfter` is 0.
  ad.Refresh();
  // The click is bound through the registered operation name, so it must match the one
  // HouseAdvertisement registers; with no registered type the button gets no click binding.
  if (const TypeInfo* type = ComponentRegistry::Instance().Find(typeid(HouseAdvertisement)))
    skipButton.onClick.Add(Binding{ObjectRef(root), type, type->Operation("Skip"), 0});

  showing_ = true;
  // Mutable because the handler is moved out, which suits a callback that runs once. The state is
  // cleared before the report, so the service can take another show from then on.
  ad.onDone = [this, handler = std::move(onResult)](ShowResult r) mutable {
    showing_ = false;
    panel_ = nullptr;
    Report(std::move(handler), r);
  };
  panel_ = &ad;

  GameObject::DontDestroyOnLoad(root);  // a scene change does not cut the advertisement short
  // Spawned last, with the callback and the handle in place, so an end that comes as early as the
  // panel's own hooks is still reported.
  Spawn(w, root);
}

}  // namespace fb
