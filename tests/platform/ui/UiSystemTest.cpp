#include <gtest/gtest.h>

#include "platform/input/InputState.h"
#include "platform/ui/Image.h"
#include "platform/ui/OnScreenJoystick.h"
#include "platform/ui/Text.h"
#include "platform/ui/ValueBar.h"
#include "tests/platform/ui/UiFixture.h"

using namespace fb;
using uitest::UiProbe;

FB_COMPONENT(UiProbe) {
  type.Operation("Hit", &UiProbe::Hit);
  type.Operation("Boom", &UiProbe::Boom);
}

namespace {

using Pointer = uitest::UiTest;

TEST_F(Pointer, ClickCallsTheBindingWithItsArgument) {
  GameObject& canvas = MakeCanvas("Canvas");
  Button& play = MakeButton(canvas, "Play", {100, 100, 200, 50}, 7);
  MakeButton(canvas, "Quit", {100, 200, 200, 50}, 9);

  // Pointer events from a driver wait for the frame start.
  ui->PointerDown({150, 120});
  ui->PointerUp({150, 120});
  EXPECT_TRUE(probe->hits.empty());
  e->Frame();
  EXPECT_EQ(std::vector<int>{7}, probe->hits);

  // Scripts click at once, on the button's centre.
  EXPECT_TRUE(ui->Click(play));
  EXPECT_EQ((std::vector<int>{7, 7}), probe->hits);

  // Down on one button and up on another is no click at all.
  ui->PointerDown({150, 120});
  ui->PointerUp({150, 220});
  e->Frame();
  EXPECT_EQ((std::vector<int>{7, 7}), probe->hits);

  // The right and bottom edges belong to the next rect, not this one.
  Tap({300, 120});
  EXPECT_EQ((std::vector<int>{7, 7}), probe->hits);
}

TEST_F(Pointer, OnlyTheTopmostActiveInteractableButtonTakesTheClick) {
  struct Case {
    const char* what;
    bool hideTop, disableTop, topOnLowerCanvas;
    int want;
  } cases[] = {
      {"the later sibling covers the earlier one", false, false, false, 2},
      {"an inactive cover lets the click through", true, false, false, 1},
      {"a non-interactable cover lets it through", false, true, false, 1},
      {"a canvas with a lower sorting order draws under", false, false, true, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject& main = MakeCanvas("Main", 0);
    // Made later, so only its sorting order can put it underneath.
    GameObject& over = c.topOnLowerCanvas ? MakeCanvas("Back", -1) : main;
    Button& bottom = MakeButton(main, "Bottom", {100, 100, 200, 50}, 1);
    Button& top = MakeButton(over, "Top", {120, 110, 200, 50}, 2);
    if (c.hideTop) top.gameObject().SetActive(false);
    if (c.disableTop) top.interactable = false;

    EXPECT_EQ(c.want == 1 ? &bottom : &top, ui->ButtonAt({150, 120}));
    Tap({150, 120});
    EXPECT_EQ(std::vector<int>{c.want}, probe->hits);
    // A script cannot click what a player could not reach either.
    probe->hits.clear();
    EXPECT_EQ(c.want == 2, ui->Click(top));
    EXPECT_EQ(c.want == 1, ui->Click(bottom));
    EXPECT_EQ(std::vector<int>{c.want}, probe->hits);

    probe->hits.clear();
    GameObject::Destroy(main);
    if (&over != &main) GameObject::Destroy(over);
    e->Frame();
  }
}

TEST_F(Pointer, AFaultInOneBindingIsLoggedAndTheNextStillRuns) {
  GameObject& canvas = MakeCanvas("Canvas");
  Button& b = MakeButton(canvas, "Play", {0, 0, 100, 100}, 1);
  b.onClick.Clear();
  b.onClick.Add(Bind("Boom"));
  b.onClick.Add(Bind("Hit", 3));
  Binding gone = Bind("Hit", 4);
  gone.target = nullptr;  // a target that no longer exists
  b.onClick.Add(gone);
  b.onClick.Add(Bind("Hit", 5));

  EXPECT_TRUE(ui->Click(b));
  EXPECT_EQ((std::vector<int>{3, 5}), probe->hits);
  EXPECT_EQ(2u, e->log().Count(LogLevel::Error));
  EXPECT_TRUE(e->log().Contains("Button on Canvas/Play: onClick"));
}

TEST_F(Pointer, MovingSendsEnterAndExitOncePerCrossing) {
  GameObject& canvas = MakeCanvas("Canvas");
  Button& a = MakeButton(canvas, "A", {0, 0, 100, 100}, 0);
  Button& b = MakeButton(canvas, "B", {200, 0, 100, 100}, 0);
  a.onPointerEnter.Add(Bind("Hit", 1));
  a.onPointerExit.Add(Bind("Hit", -1));
  b.onPointerEnter.Add(Bind("Hit", 2));
  b.onPointerExit.Add(Bind("Hit", -2));

  ui->PointerMove({50, 50});
  ui->PointerMove({60, 50});  // still inside: nothing new
  e->Frame();
  EXPECT_EQ(ButtonState::Hover, a.state());
  ui->PointerMove({250, 50});
  ui->PointerMove({150, 50});  // between the two
  e->Frame();
  EXPECT_EQ((std::vector<int>{1, -1, 2, -2}), probe->hits);
  EXPECT_EQ(ButtonState::Normal, a.state());

  // A button that appears under a still pointer is entered at the next frame; one that goes
  // inactive just stops being hovered, without calls into a hidden object.
  probe->hits.clear();
  ui->PointerMove({250, 50});
  e->Frame();
  b.gameObject().SetActive(false);
  e->Frame();
  b.gameObject().SetActive(true);
  e->Frame();
  EXPECT_EQ((std::vector<int>{2, 2}), probe->hits);
  EXPECT_EQ(ButtonState::Hover, b.state());

  b.interactable = false;
  e->Frame();
  EXPECT_EQ((std::vector<int>{2, 2, -2}), probe->hits);
  EXPECT_EQ(ButtonState::Disabled, b.state());
}

TEST_F(Pointer, OnScreenJoystickFeedsTheAxesWhileHeld) {
  GameObject& canvas = MakeCanvas("Canvas");
  GameObject& pad = Box(canvas, "Stick", {100, 400, 200, 200});  // centre (200, 500), radius 100
  auto& stick = pad.AddComponent<OnScreenJoystick>();
  Vec2& knob = Box(pad, "Knob", {0, 0, 80, 80}).GetComponent<RectTransform>()->anchoredPosition;
  InputState& in = e->input();

  ui->PointerDown({250, 500});
  e->Frame();
  EXPECT_FLOAT_EQ(0.5f, in.GetAxis("Horizontal"));
  EXPECT_FLOAT_EQ(0.0f, in.GetAxis("Vertical"));
  // The knob follows the finger, and stops at the rim of the stick's travel.
  EXPECT_FLOAT_EQ(50, knob.x);
  EXPECT_FLOAT_EQ(0, knob.y);
  // Held, the pointer may leave the area: down the screen is Vertical -, clamped to the rim.
  ui->PointerMove({200, 900});
  e->Frame();
  EXPECT_NEAR(0.0f, in.GetAxis("Horizontal"), 1e-6);
  EXPECT_FLOAT_EQ(-1.0f, in.GetAxis("Vertical"));
  EXPECT_NEAR(0, knob.x, 1e-4);
  EXPECT_FLOAT_EQ(100, knob.y);
  ui->PointerMove({200 - 30, 500 - 40});
  e->Frame();
  EXPECT_FLOAT_EQ(-0.3f, in.GetAxis("Horizontal"));
  EXPECT_FLOAT_EQ(0.4f, in.GetAxis("Vertical"));
  ui->PointerUp({170, 460});
  e->Frame();
  EXPECT_EQ(0.0f, in.GetAxis("Horizontal"));
  EXPECT_EQ(0.0f, in.GetAxis("Vertical"));
  EXPECT_EQ(0, knob.x) << "back in the centre once let go";
  EXPECT_EQ(0, knob.y);

  // A press that starts outside never grabs it, even when dragged in.
  ui->PointerDown({600, 500});
  ui->PointerMove({250, 500});
  e->Frame();
  EXPECT_EQ(0.0f, in.GetAxis("Horizontal"));
  ui->PointerUp({250, 500});

  // Hidden while held, it lets go of the axes.
  ui->PointerDown({300 - 1, 500});
  e->Frame();
  EXPECT_GT(in.GetAxis("Horizontal"), 0.9f);
  pad.SetActive(false);
  EXPECT_EQ(0.0f, in.GetAxis("Horizontal"));
  EXPECT_FALSE(stick.held());
}

TEST_F(Pointer, AnOpenPanelKeepsThePointerOffWhatLiesUnderIt) {
  GameObject& canvas = MakeCanvas("Canvas");
  MakeButton(canvas, "Bite", {100, 100, 100, 100}, 1);
  Box(canvas, "Stick", {300, 100, 100, 100}).AddComponent<OnScreenJoystick>();
  // A button's own plate and badge press it; a stick's knob is the stick.
  Button& buy = MakeButton(canvas, "Buy", {600, 100, 200, 100}, 2);
  Box(buy.gameObject(), "Badge", {600, 100, 50, 50}).AddComponent<Image>();
  GameObject& overlay = Box(canvas, "Pause", {0, 0, 500, 720});
  overlay.AddComponent<Image>();
  MakeButton(overlay, "Resume", {100, 300, 100, 50}, 3);
  InputState& in = e->input();

  Tap({150, 150});  // under the overlay
  ui->PointerDown({350, 150});
  e->Frame();
  EXPECT_EQ(0.0f, in.GetAxis("Vertical"));
  ui->PointerUp({350, 150});
  Tap({150, 320});  // a button on the panel itself
  Tap({610, 110});  // the badge on Buy
  EXPECT_EQ(probe->hits, (std::vector<int>{3, 2}));

  // Closed, or seen through (an image that lets the pointer pass), it no longer covers them.
  overlay.GetComponent<Image>()->raycastTarget = false;
  Tap({150, 150});
  overlay.SetActive(false);
  Tap({160, 160});
  EXPECT_EQ(probe->hits, (std::vector<int>{3, 2, 1, 1}));
}

TEST_F(Pointer, FingersEachHoldTheirOwnButtonOrStick) {
  GameObject& canvas = MakeCanvas("Canvas");
  Box(canvas, "Stick", {100, 400, 200, 200}).AddComponent<OnScreenJoystick>();  // centre (200, 500)
  Button& bite = MakeButton(canvas, "Bite", {1000, 500, 100, 100}, 1);
  bite.onPointerDown.Add(Bind("Hit", 10));
  bite.onPointerUp.Add(Bind("Hit", 20));
  Button& boost = MakeButton(canvas, "Boost", {800, 500, 100, 100}, 2);
  boost.onPointerExit.Add(Bind("Hit", 30));
  InputState& in = e->input();

  // The mouse hovers the boost button; fingers never take that hover away.
  ui->PointerMove({850, 550});
  ui->PointerDown({250, 500}, 1);   // a thumb on the stick
  ui->PointerDown({1050, 550}, 2);  // another finger on bite
  ui->PointerMove({200, 400}, 1);
  e->Frame();
  EXPECT_FLOAT_EQ(1.0f, in.GetAxis("Vertical"));
  EXPECT_EQ(probe->hits, (std::vector<int>{10}));
  EXPECT_TRUE(bite.held());
  EXPECT_TRUE(boost.hovered());

  // Lifting the biting finger clicks bite and leaves the stick steering.
  ui->PointerUp({1050, 550}, 2);
  e->Frame();
  EXPECT_EQ(probe->hits, (std::vector<int>{10, 20, 1}));
  EXPECT_FLOAT_EQ(1.0f, in.GetAxis("Vertical"));
  // A second finger landing on the held stick does not take it over, nor let it go on release.
  ui->PointerDown({300, 500}, 3);
  ui->PointerUp({300, 500}, 3);
  e->Frame();
  EXPECT_FLOAT_EQ(1.0f, in.GetAxis("Vertical"));
  EXPECT_NEAR(0.0f, in.GetAxis("Horizontal"), 1e-6);
  ui->PointerUp({200, 400}, 1);
  e->Frame();
  EXPECT_EQ(0.0f, in.GetAxis("Vertical"));
  // A finger released off the button it pressed does not click it.
  ui->PointerDown({1050, 550}, 1);
  ui->PointerUp({600, 100}, 1);
  e->Frame();
  EXPECT_EQ(probe->hits, (std::vector<int>{10, 20, 1, 10, 20}));
  EXPECT_TRUE(boost.hovered());
}

TEST_F(Pointer, DrawListFollowsSortingOrderThenHierarchyDepthFirst) {
  GameObject& hud = MakeCanvas("Hud", 5);
  GameObject& menu = MakeCanvas("Menu", 0);
  GameObject& panel = Box(menu, "Panel", {0, 0, 400, 300});
  auto& bg = panel.AddComponent<Image>();
  bg.color = Color::Black();
  bg.fillAmount = 1.5f;  // out of range in data; drawn full
  Button& play = MakeButton(panel, "Play", {10, 10, 100, 40}, 1);
  auto& label = Box(play.gameObject(), "Label", {0, 0, 100, 40}).AddComponent<Text>();
  label.SetText("Play");
  label.alignment = TextAlignment::MiddleLeft;
  MakeButton(panel, "Plain", {10, 60, 100, 40}, 2);  // no image: drawn as a panel
  Box(menu, "Hidden", {0, 0, 10, 10}).AddComponent<Image>().gameObject().SetActive(false);
  auto& fuel = Box(hud, "Fuel", {0, 0, 200, 20}).AddComponent<ValueBar>();
  fuel.SetMaxValue(50);
  fuel.SetCurrentValue(-10);
  play.gameObject().AddComponent<Image>();
  ui->PointerMove({20, 20});
  e->Frame();

  std::vector<UiDrawItem> items;
  ui->CollectDraw(items, nullptr);
  std::vector<std::string> order;
  for (auto& it : items) order.push_back(it.object->name());
  EXPECT_EQ((std::vector<std::string>{"Panel", "Play", "Label", "Plain", "Fuel"}), order);
  ASSERT_EQ(5u, items.size());

  EXPECT_EQ(UiDrawKind::Image, items[0].kind);
  EXPECT_EQ(1.0f, items[0].fillAmount);
  EXPECT_EQ(Color::White(), items[0].tint);
  EXPECT_EQ(UiDrawKind::Image, items[1].kind);
  EXPECT_EQ(play.highlightedColor, items[1].tint);  // hovered
  EXPECT_EQ((CanvasRect{10, 10, 100, 40}), items[1].rect);
  EXPECT_EQ(UiDrawKind::Text, items[2].kind);
  EXPECT_EQ("Play", items[2].text);
  EXPECT_EQ(28, items[2].fontSize);
  EXPECT_EQ(TextAlignment::MiddleLeft, items[2].alignment);
  EXPECT_EQ(UiDrawKind::Panel, items[3].kind);
  EXPECT_EQ(UiDrawKind::Bar, items[4].kind);
  EXPECT_EQ(0.0f, items[4].fillAmount);  // the value stays negative; the drawing clamps
  EXPECT_EQ(-10, fuel.Value().number);
}

}  // namespace
