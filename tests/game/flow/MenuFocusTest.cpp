#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/flow/MenuFocus.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneQuery.h"
#include "platform/input/InputState.h"
#include "platform/runtime/Engine.h"
#include "tests/support/TestEngine.h"

namespace {

struct Place {
  const char* name;  // a name starting with '#' is a plain image (a panel's backdrop), no button
  int x, y;          // top-left corner; everything is 100x50
};

// A canvas whose focus sees `panel`'s buttons, with a play-controls group (passive: never
// focused) holding a button of its own at the top left.
std::string Scene(const std::vector<Place>& panel) {
  auto rect = [](int x, int y, int w, int h) {
    return R"({"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0],
      "pivot": [0, 0], "anchoredPosition": [)" +
           std::to_string(x) + ", " + std::to_string(y) + R"(], "sizeDelta": [)" +
           std::to_string(w) + ", " + std::to_string(h) + "]}}";
  };
  auto button = [&](const std::string& name, int x, int y) {
    return R"({"name": ")" + name + R"(", "components": [)" + rect(x, y, 100, 50) +
           R"(, {"type": "Button"}]})";
  };
  auto image = [&](const std::string& name, int x, int y) {
    return R"({"name": ")" + name.substr(1) + R"(", "components": [)" + rect(x, y, 100, 50) +
           R"(, {"type": "Image"}]})";
  };
  std::string buttons;
  for (const Place& p : panel)
    buttons += (buttons.empty() ? "" : ",") +
               (p.name[0] == '#' ? image(p.name, p.x, p.y) : button(p.name, p.x, p.y));
  return R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"},
      {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1]}},
      {"type": "MenuFocus", "fields": {"focusFrame": {"ref": "frame"},
        "passive": [{"ref": "controls"}]}}], "children": [
    {"name": "Panel", "components": [)" +
         rect(0, 0, 1280, 720) + R"(], "children": [)" + buttons + R"(]},
    {"name": "Controls", "id": "controls", "components": [)" +
         rect(0, 0, 1280, 720) + R"(], "children": [)" + button("Bite", 0, 0) + R"(]},
    {"name": "Frame", "id": "frame", "active": false, "components": [)" +
         rect(0, 0, 10, 10) + "]}]}]}";
}

// The focus rule: the first key brings the focus up on the panel's first button, then each
// arrow moves it to the nearest button that way, straight ahead before off to the side; with
// nothing that way it stays. The play controls never take it, though they come later, and
// neither does a button an open panel covers.
TEST(MenuFocus, ArrowsMoveToTheNearestButtonThatWay) {
  struct Case {
    const char* layout;
    std::vector<Place> panel;
    std::vector<const char*> keys;
    const char* focused;
  };
  const std::vector<Place> grid = {
      {"A", 100, 100}, {"B", 300, 100}, {"C", 100, 300}, {"D", 300, 300}};
  const std::vector<Case> cases = {
      {"grid", grid, {"DownArrow"}, "A"},
      {"grid", grid, {"DownArrow", "RightArrow"}, "B"},
      {"grid", grid, {"DownArrow", "DownArrow"}, "C"},
      {"grid", grid, {"DownArrow", "RightArrow", "DownArrow", "LeftArrow"}, "C"},
      {"grid", grid, {"DownArrow", "LeftArrow"}, "A"},                 // nothing there: it stays
      {"grid", grid, {"DownArrow", "Tab", "Tab", "Tab", "Tab"}, "A"},  // Tab wraps round
      // A nearer button off to the side loses to one straight ahead.
      {"row and a near diagonal",
       {{"A", 100, 100}, {"Near", 260, 240}, {"Ahead", 500, 100}},
       {"DownArrow", "RightArrow"},
       "Ahead"},
      // With nothing within 45 degrees, the nearest on that side.
      {"only diagonal", {{"A", 100, 100}, {"Far", 400, 500}}, {"DownArrow", "RightArrow"}, "Far"},
      {"passive controls", {{"A", 600, 600}}, {"DownArrow", "UpArrow", "LeftArrow"}, "A"},
      // A button under an opened panel's backdrop is out of reach, as it is for the pointer.
      {"covered",
       {{"A", 100, 100}, {"B", 300, 100}, {"#Cover", 300, 100}},
       {"DownArrow", "RightArrow"},
       "A"},
  };
  for (const Case& c : cases) {
    fbtest::TempDir content;
    content.Write("scenes/focus.json", Scene(c.panel));
    fbtest::TestEngine e(content.path());
    ASSERT_TRUE(e->LoadSceneFile("scenes/focus.json"));
    e.Frames(1);
    for (const char* k : c.keys) {
      e->input().SetKey(k, true);
      e.Frames(1);
      e->input().SetKey(k, false);
      e.Frames(1);
    }
    auto* focus = FindByPath(e->world(), "Canvas")->GetComponent<game::MenuFocus>();
    EXPECT_EQ(focus->focusName, std::string("Canvas/Panel/") + c.focused) << c.layout;
  }
}

}  // namespace
