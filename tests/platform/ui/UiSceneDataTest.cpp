/*
 * Loads a small interface scene from JSON through the real scene loader and checks what the fields
 * became, where the rects lie and whether the button and the floating bars work. The fixture's
 * Load writes the scene and both bar templates into the temporary content directory, builds the
 * objects and spawns them only if nothing went wrong. One test feeds it altered copies of the same
 * scene and expects errors that name the bad value.
 */
#include <gtest/gtest.h>

#include "platform/core/SceneBuild.h"
#include "platform/core/SceneQuery.h"
#include "platform/data/DataError.h"
#include "platform/data/SceneLoader.h"
#include "platform/ui/FloatingBar.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/ValueBar.h"
#include "platform/ui/ValueBarSpawner.h"
#include "tests/platform/ui/UiFixture.h"

using namespace fb;

namespace {

// BadInterfaceValuesFailTheLoadNamingTheField searches this text for exact snippets, so a change
// to spelling or spacing here must be made there too. Play leaves out its anchors and pivot to
// exercise the defaults, and its onClick finds Target by id, not by name.
const char* kScene = R"({"objects": [
  {"name": "Target", "id": "target", "components": [{"type": "UiProbe"}]},
  {"name": "Canvas", "components": [
     {"type": "Canvas", "fields": {"referenceResolution": [1280, 720], "sortingOrder": 2}}],
   "children": [
     {"name": "Title", "components": [
        {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 0],
           "pivot": [0.5, 0], "anchoredPosition": [0, 20], "sizeDelta": [0, 80]}},
        {"type": "Text", "fields": {"text": "FLOODBITE", "fontSize": 64, "color": "#ff0000",
           "alignment": "UpperRight", "bold": true}}]},
     {"name": "Play", "components": [
        {"type": "RectTransform", "fields": {"sizeDelta": [300, 60]}},
        {"type": "Image", "fields": {"color": "#06304a", "fillAmount": 0.25,
           "fillMethod": "Radial", "raycastTarget": false}},
        {"type": "Button", "fields": {"interactable": true, "pressedColor": [0.5, 0.5, 0.5],
           "onClick": [{"target": "target", "component": "UiProbe", "operation": "Hit", "arg": 7}]}}]}
   ]},
  {"name": "Hunter", "components": [
     {"type": "ValueBarSpawner", "fields": {"barTemplate": "templates/bar.json",
        "offset": [0, 3, 0], "size": [60, 8]}}]},
  {"name": "Diver", "components": [
     {"type": "ValueBarSpawner", "fields": {"barTemplate": "templates/plain.json"}}]}
]})";

// The template gives its RectTransform no size; the 60 by 8 that the test expects comes from
// Hunter's spawner.
const char* kBarTemplate = R"({"root": {"name": "HealthBar", "components": [
  {"type": "RectTransform"},
  {"type": "ValueBar", "fields": {"maxValue": 5, "currentValue": 5, "fillColor": "#00ff00"}}]}})";

const char* kPlainTemplate = R"({"root": {"name": "Frame", "components": [{"type": "Image"}]}})";

// Returns the problems as text, an empty list meaning that the scene was built and spawned.
struct SceneData : uitest::UiTest {
  std::vector<std::string> Load(const std::string& json) {
    content.Write("scenes/ui.json", json);
    content.Write("templates/bar.json", kBarTemplate);
    content.Write("templates/plain.json", kPlainTemplate);
    // Load may run several times in one test and rewrites the same paths, so a cached earlier
    // version must not be served.
    e->loader().ClearCache();
    std::vector<std::string> errors;
    try {
      auto parsed = e->loader().LoadFile("scenes/ui.json");
      auto roots = e->loader().Build(*parsed, errors);
      // A scene with errors is never spawned, so a failed load puts none of its objects into the
      // world.
      if (errors.empty()) SpawnRoots(world, roots);
    } catch (const DataError& err) {
      // Build collects its errors in the list while other failures arrive as a DataError; both end
      // up in the same list, so callers check one place.
      errors.push_back(err.what());
    }
    return errors;
  }
};

TEST_F(SceneData, CanvasTextAndBoundButtonLoadAndWork) {
  ASSERT_EQ(std::vector<std::string>{}, Load(kScene));
  e->Frame();
  auto* target = FindByPath(world, "Target")->GetComponent<uitest::UiProbe>();
  GameObject* title = FindByPath(world, "Canvas/Title");
  GameObject* play = FindByPath(world, "Canvas/Play");
  ASSERT_TRUE(target && title && play);

  auto* text = title->GetComponent<Text>();
  EXPECT_EQ("FLOODBITE", text->Value().text);
  EXPECT_EQ(64, text->fontSize);
  EXPECT_EQ(TextAlignment::UpperRight, text->alignment);
  EXPECT_TRUE(text->bold);
  EXPECT_EQ(Color(1, 0, 0, 1), text->color);
  // Anchors from 0 to 1 across with no size delta give the full 1280 width; the top pivot and the
  // offset put y at 20.
  EXPECT_EQ((CanvasRect{0, 20, 1280, 80}), *CanvasRectOf(*title));
  EXPECT_EQ(2, FindByPath(world, "Canvas")->GetComponent<Canvas>()->sortingOrder);

  auto* image = play->GetComponent<Image>();
  EXPECT_EQ(FillMethod::Radial, image->fillMethod);
  EXPECT_FALSE(image->raycastTarget);
  EXPECT_FLOAT_EQ(0.25f, static_cast<float>(image->Value().number));
  // (1280 - 300) / 2 = 490 and (720 - 60) / 2 = 330.
  EXPECT_EQ((CanvasRect{490, 330, 300, 60}), *CanvasRectOf(*play));  // centred by default

  auto* button = play->GetComponent<Button>();
  EXPECT_EQ(Color(0.5f, 0.5f, 0.5f, 1), button->pressedColor);
  // Click runs the binding at once, without a frame in between, so the hit can be checked on the
  // next line.
  EXPECT_TRUE(ui->Click(*button));
  EXPECT_EQ(std::vector<int>{7}, target->hits);
  // The point is the middle of Play's rect. The tap reaches the button even though the Image
  // beside it has raycastTarget off.
  Tap({640, 360});
  EXPECT_EQ((std::vector<int>{7, 7}), target->hits);
}

TEST_F(SceneData, BarsComeFromTheirTemplates) {
  ASSERT_EQ(std::vector<std::string>{}, Load(kScene));
  auto* hunter = FindByPath(world, "Hunter")->GetComponent<ValueBarSpawner>();
  ValueBar* bar = hunter->bar();
  ASSERT_NE(nullptr, bar);
  EXPECT_EQ(5, bar->maxValue);
  EXPECT_EQ(Color(0, 1, 0, 1), bar->fillColor);
  GameObject* instance = hunter->barObject();
  // The bar lives under a shared FloatingBars object, not under Hunter, so its path does not
  // contain its owner's name.
  EXPECT_EQ("FloatingBars/HealthBar", instance->path());
  EXPECT_EQ(Vec2(60, 8), instance->GetComponent<RectTransform>()->sizeDelta);
  // The template lists no FloatingBar; the instance has one all the same, carrying the spawner's
  // offset.
  EXPECT_EQ(Vec3(0, 3, 0), instance->GetComponent<FloatingBar>()->offset);

  // A template without a bar still gives the spawner one, and says so.
  auto* diver = FindByPath(world, "Diver")->GetComponent<ValueBarSpawner>();
  ASSERT_NE(nullptr, diver->bar());
  // The bar sits on the template's instance itself, not on a separate object.
  EXPECT_EQ(diver->barObject(), &diver->bar()->gameObject());
  EXPECT_TRUE(e->log().Contains("templates/plain.json has no ValueBar"));
}

TEST_F(SceneData, BadInterfaceValuesFailTheLoadNamingTheField) {
  // Each case swaps one snippet of the valid scene, so the error can only come from that value.
  // The last one breaks a binding, and its error names component and operation instead of a field.
  struct Case {
    const char* from;
    const char* to;
    const char* expect;
  } cases[] = {
      {"\"UpperRight\"", "\"TopRight\"", "Text.alignment"},
      {"\"Radial\"", "\"Spiral\"", "Image.fillMethod"},
      {"\"referenceResolution\": [1280, 720]", "\"referenceResolution\": [1280]",
       "Canvas.referenceResolution"},
      {"\"sizeDelta\": [300, 60]", "\"sizeDelta\": \"300x60\"", "RectTransform.sizeDelta"},
      {"\"operation\": \"Hit\"", "\"operation\": \"Miss\"", "UiProbe.Miss"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.to);
    std::string json = kScene;
    size_t at = json.find(c.from);
    // Stops the case when the snippet is no longer in the scene, since replace throws on a
    // position past the end.
    ASSERT_NE(std::string::npos, at);
    json.replace(at, std::string(c.from).size(), c.to);
    auto errors = Load(json);
    ASSERT_FALSE(errors.empty());
    std::string all;
    for (auto& err : errors) all += err + "\n";
    // Only one of the messages has to name the value, so they are joined and searched as a whole.
    EXPECT_NE(std::string::npos, all.find(c.expect)) << all;
  }
}

}  // namespace
