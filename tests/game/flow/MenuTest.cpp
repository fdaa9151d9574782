/*
 * Exercises the shark garage and the switch between menu and game. Each test writes a small JSON
 * scene into a temporary content directory, starts an engine on it, calls the component's public
 * methods as the buttons would, and reads back active flags, labels, the log and stored
 * preferences. Garage tests set preferences after building the fixture and before Load, because
 * the garage takes its ownership and selection from them as it starts. The menu fixture loads its
 * scene in its constructor, so its tests begin with a running menu.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "game/core/StringKeys.h"
#include "game/flow/CarGarageHandler.h"
#include "game/flow/MenuManager.h"
#include "game/flow/PlayerGameContant.h"
#include "platform/core/Fault.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneQuery.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/runtime/Engine.h"
#include "platform/ui/Text.h"
#include "tests/support/TestEngine.h"

using namespace fb;
using game::StringKeys;

namespace {

// A garage of two sharks: the free one and one for 1000 cash, with the reward panel's display.
struct GarageFixture {
  // Declared before the engine, so it is built first and destroyed last: the engine works on this
  // directory's path for as long as it lives.
  fbtest::TempDir content;
  // A pointer, so that the engine can be created in the constructor body after the scene file is
  // written.
  std::unique_ptr<fbtest::TestEngine> e;

  GarageFixture() {
    // Plain objects whose name doubles as their id. Each ends in a comma because more objects
    // follow in the array.
    std::string objects;
    for (const char* n :
         {"Shark0", "Shark1", "Select", "Buy", "Lock", "Play", "Selected", "Next", "Prev"})
      objects += R"({"name": ")" + std::string(n) + R"(", "id": ")" + n + R"("},)";
    // Starts inactive, so a visible LessCash panel can only come from a refused purchase.
    objects += R"({"name": "LessCash", "id": "LessCash", "active": false},)";
    content.Write("scenes/garage.json", R"({"objects": [)" + objects + R"(
      {"name": "Title", "id": "title", "components": [{"type": "Text"}]},
      {"name": "Price", "id": "price", "components": [{"type": "Text"}]},
      {"name": "Total", "id": "total", "components": [{"type": "Text"}]},
      {"name": "Reward", "id": "reward", "active": false},
      {"name": "Managers", "components": [
        {"type": "CashPanelHandler", "fields": {"CastTotalText": {"ref": "total"},
          "Cashpanel": {"ref": "reward"}}},
        {"type": "CarGarageHandler", "fields": {
          "carlist": [
            {"Car": {"ref": "Shark0"}, "titile": "Reef", "UnlockStatus": 0, "UnlockPrice": 0, "CarKey": "Own0"},
            {"Car": {"ref": "Shark1"}, "titile": "Tiger", "UnlockStatus": 0, "UnlockPrice": 1000, "CarKey": "Own1"}],
          "TitleText": {"ref": "title"}, "PriceText": {"ref": "price"},
          "ButtonSelect": {"ref": "Select"}, "ButtonUnlock": {"ref": "Buy"},
          "ImageLock": {"ref": "Lock"}, "ButtonPlay": {"ref": "Play"},
          "SelectedImage": {"ref": "Selected"}, "nextButton": {"ref": "Next"},
          "PrevButton": {"ref": "Prev"}, "PanelLessCash": {"ref": "LessCash"}}}]}]})");
    // The scene is not loaded yet, which leaves tests room to store preferences first.
    e = std::make_unique<fbtest::TestEngine>(content.path());
  }
  // The first dereference reaches the TestEngine, the second the Engine inside it.
  PreferenceStore& prefs() { return (**e).prefs(); }
  // A failed ASSERT here returns from Load only; the calling test carries on. The single frame
  // lets the components start before anything is checked.
  void Load() {
    ASSERT_TRUE((**e).LoadSceneFile("scenes/garage.json"));
    e->Frames(1);
  }
  // Looks the component up on each call and dereferences it without a null check, so it may be
  // used only after a successful Load.
  game::CarGarageHandler& Garage() {
    return *FindByPath((**e).world(), "Managers")->GetComponent<game::CarGarageHandler>();
  }
  bool Shown(const char* path) { return FindByPath((**e).world(), path)->activeSelf(); }
  std::string Label(const char* path) {
    return FindByPath((**e).world(), path)->GetComponent<Text>()->text;
  }
};

// The garage opens on shark 0, so one NextButton call puts the 1000-cash shark up for sale. The
// cases sit on both sides of the price: 1000 leaves 0, 999 buys nothing, a negative wallet stays
// as it is, and INT_MAX ends at 2147482647.
TEST(CarGarageHandler, BuyingAtThePriceOwnsWithoutSelectingAndOneShortOpensThePanel) {
  struct Case {
    int cash;
    bool bought;
    int cashAfter;
  } cases[] = {
      {1000, true, 0}, {999, false, 999}, {-5, false, -5}, {INT_MAX, true, INT_MAX - 1000}};
  for (const Case& c : cases) {
    GarageFixture f;
    f.prefs().SetInt(StringKeys::Key_CashtOTAL, c.cash);
    f.Load();
    f.Garage().NextButton();
    f.Garage().UnlockButton();
    EXPECT_EQ(f.prefs().GetInt(StringKeys::Key_CashtOTAL, 0), c.cashAfter) << c.cash;
    // The default of 0 makes a missing key read as not owned, so a refusal passes whether or not
    // the key was written.
    EXPECT_EQ(f.prefs().GetInt("Own1", 0), c.bought ? 1 : 0) << c.cash;
    EXPECT_EQ(f.Shown("LessCash"), !c.bought) << c.cash;
    EXPECT_EQ(f.Shown("Select"), c.bought) << c.cash;
    EXPECT_EQ(f.Shown("Buy"), !c.bought) << c.cash;
    EXPECT_FALSE(f.Shown("Selected")) << "buying never selects";
    EXPECT_FALSE(f.prefs().HasKey(StringKeys::Key_PlayerSelected));
    // The Total label belongs to the cash panel's component, so this shows that a garage purchase
    // refreshes that display too.
    if (c.bought) {
      EXPECT_EQ(f.Label("Total"), std::to_string(c.cashAfter));
    }
  }
}

// With two entries the valid indices are 0 and 1: 2 is the first past the end, -1 lies just before
// the start and 1000 far outside. The fallback is for display only, so the stored number must
// survive it.
TEST(CarGarageHandler, AStoredSelectionPastTheListShowsTheFreeSharkAndKeepsTheSave) {
  for (int stored : {2, -1, 1000}) {
    GarageFixture f;
    f.prefs().SetInt(StringKeys::Key_PlayerSelected, stored);
    f.Load();
    EXPECT_TRUE(f.Shown("Shark0")) << stored;
    EXPECT_EQ(f.Label("Title"), "Reef") << stored;
    EXPECT_FALSE(f.Shown("Selected")) << "entry 0 is not the stored one";
    EXPECT_TRUE((**f.e).log().Contains("showing entry 0")) << stored;
    EXPECT_EQ(f.prefs().GetInt(StringKeys::Key_PlayerSelected, 0), stored);
    EXPECT_TRUE(game::CarGarageHandler::instance != nullptr);
  }
}

// The index runs 1, 1, 0, 0: NextButton at the last shark and LoadPrev at the first leave it where
// it is, and the button for that direction disappears.
TEST(CarGarageHandler, BrowsingPastEitherEndKeepsTheSharkAndItsMark) {
  GarageFixture f;
  f.prefs().SetInt("Own1", 1);
  f.prefs().SetInt(StringKeys::Key_PlayerSelected, 1);
  f.Load();
  EXPECT_TRUE(f.Shown("Shark1"));
  EXPECT_TRUE(f.Shown("Selected"));
  f.Garage().NextButton();  // already the last
  EXPECT_FALSE(f.Shown("Next"));
  EXPECT_TRUE(f.Shown("Shark1"));
  EXPECT_TRUE(f.Shown("Selected"));
  f.Garage().LoadPrev();
  f.Garage().LoadPrev();  // already the first
  EXPECT_FALSE(f.Shown("Prev"));
  EXPECT_TRUE(f.Shown("Shark0"));
  EXPECT_FALSE(f.Shown("Shark1"));
  EXPECT_EQ(f.Garage().currentIndex(), 0);
}

// The bad entries are, in order, one lacking a required key, one with an extra key, one with a
// number where a string belongs, and one that is no object at all. No frame is run, so the errors
// must come from loading itself.
TEST(CarGarageHandler, GarageEntriesInSceneDataAreCheckedWhenTheFileLoads) {
  struct Case {
    const char* entry;
    const char* error;
  } cases[] = {
      {R"({"Car": null, "titile": "A", "UnlockStatus": 0, "UnlockPrice": 1})", "needs \"CarKey\""},
      {R"({"Car": null, "titile": "A", "UnlockStatus": 0, "UnlockPrice": 1, "CarKey": "k", "Cost": 3})",
       "unknown key 'Cost'"},
      {R"({"Car": null, "titile": 5, "UnlockStatus": 0, "UnlockPrice": 1, "CarKey": "k"})",
       "titile: expected a string"},
      {R"("Shark")", "expected an object"},
  };
  for (const Case& c : cases) {
    fbtest::TempDir content;
    content.Write("scenes/bad.json", std::string(R"({"objects": [{"name": "G", "components": [
      {"type": "CarGarageHandler", "fields": {"carlist": [)") +
                                         c.entry + "]}}]}]}");
    fbtest::TestEngine e(content.path());
    EXPECT_FALSE(e->LoadSceneFile("scenes/bad.json")) << c.entry;
    EXPECT_TRUE(e->log().Contains(c.error)) << c.entry;
  }
}

// The two togglers and the menu root, as the menu scene wires them.
struct MenuFixture {
  fbtest::TempDir content;
  std::unique_ptr<fbtest::TestEngine> e;
  // Passing false leaves the PlayerGameContant component out of the scene. Its trailing comma goes
  // with it, which keeps the component array valid JSON.
  explicit MenuFixture(bool withToggler = true) {
    std::string toggler = withToggler ? R"({"type": "PlayerGameContant", "fields": {
        "gameContant": [{"ref": "game"}], "menuContant": [{"ref": "menu"}]}},)"
                                      : "";
    content.Write("scenes/menu.json", R"({"objects": [
      {"name": "Menu", "id": "menu", "children": [
        {"name": "Main", "id": "main"}, {"name": "Camera", "id": "camera"},
        {"name": "Sharks", "id": "sharks"}, {"name": "Mode", "id": "mode", "active": false},
        {"name": "GaragePanel", "id": "garagePanel", "active": false},
        {"name": "Garage", "id": "garage", "active": false}]},
      {"name": "Game", "id": "game"},
      {"name": "Managers", "components": [)" +
                                          toggler + R"(
        {"type": "MenuManager", "fields": {"MainPanel": {"ref": "main"},
          "MainCamera": {"ref": "camera"}, "MenuSharks": {"ref": "sharks"},
          "ModePanel": {"ref": "mode"}, "GaragePanel": {"ref": "garagePanel"},
          "GarageContent": {"ref": "garage"}, "MenuContant": {"ref": "menu"},
          "GameContant": [{"ref": "game"}]}}]}]})");
    e = std::make_unique<fbtest::TestEngine>(content.path());
    // EXPECT rather than ASSERT, since a fatal assertion returns from its function and cannot be
    // used in a constructor.
    EXPECT_TRUE((**e).LoadSceneFile("scenes/menu.json"));
    e->Frames(1);
  }
  bool Shown(const char* path) { return FindByPath((**e).world(), path)->activeSelf(); }
  game::MenuManager& Menu() { return *game::MenuManager::instance; }
};

// The scene leaves Game active, so finding it hidden after one frame proves that the toggler did
// it. GamePlay on the menu manager then goes through the toggler, while the way back is called on
// the toggler itself.
TEST(PlayerGameContant, HidesItsGameObjectsFirstAndSwitchesBothWays) {
  MenuFixture f;
  EXPECT_FALSE(f.Shown("Game")) << "whatever the scene set";
  f.Menu().GamePlay();
  EXPECT_TRUE(f.Shown("Game"));
  EXPECT_FALSE(f.Shown("Menu"));
  game::PlayerGameContant::instance->GamePlayToMenu();
  EXPECT_FALSE(f.Shown("Game"));
  EXPECT_TRUE(f.Shown("Menu"));
}

TEST(MenuManager, GamePlayWithoutTheTogglerIsAFaultThatChangesNothing) {
  MenuFixture f(false);
  // Called directly, the fault reaches the test; from a button the engine's guard logs it.
  EXPECT_THROW(f.Menu().GamePlay(), MissingReferenceFault);
  // Both objects still have the state the scene gave them: the throw came before any panel was
  // switched, and without the toggler nothing hid Game at the start.
  EXPECT_TRUE(f.Shown("Menu"));
  EXPECT_TRUE(f.Shown("Game"));
}

}  // namespace
