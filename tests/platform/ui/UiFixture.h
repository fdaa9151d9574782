#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/SceneBuild.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/runtime/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "tests/support/TestEngine.h"

namespace uitest {

// Target of button bindings: records what it was called with. Registered in UiSystemTest.cpp.
class UiProbe : public fb::Component {
 public:
  std::vector<int> hits;
  void Hit(int n) { hits.push_back(n); }
  void Boom() { throw fb::MissingReferenceFault("the object is not set"); }
};

// A headless run with the interface installed, a probe to bind to and helpers that build canvases
// and boxes placed by their top-left corner.
struct UiTest : ::testing::Test {
  fbtest::TempDir content;
  fbtest::TestEngine e{content.path()};
  fb::World& world = e->world();
  fb::UiSystem* ui = nullptr;
  UiProbe* probe = nullptr;

  void SetUp() override {
    fb::InstallUi(*e);
    ui = e->system<fb::UiSystem>();
    fb::GameObject& p = CreateObject(world, "Probe");
    probe = &p.AddComponent<UiProbe>();
    Spawn(world, p);
  }

  fb::GameObject& MakeCanvas(const std::string& name, int sortingOrder = 0) {
    fb::GameObject& o = CreateObject(world, name);
    o.AddComponent<fb::Canvas>().sortingOrder = sortingOrder;
    Spawn(world, o);
    return o;
  }

  fb::GameObject& Box(fb::GameObject& parent, const std::string& name, fb::CanvasRect r) {
    fb::GameObject& o = CreateObject(world, name);
    auto& rt = o.AddComponent<fb::RectTransform>();
    rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
    rt.anchoredPosition = {r.x, r.y};
    rt.sizeDelta = {r.width, r.height};
    Spawn(world, o, &parent);
    return o;
  }

  fb::Binding Bind(const char* operation, int arg = 0) {
    const fb::TypeInfo* t = fb::ComponentRegistry::Instance().Find("UiProbe");
    return fb::Binding{fb::ObjectRef(probe->gameObject()), t, t->Operation(operation), arg};
  }

  // A button whose click records `arg`.
  fb::Button& MakeButton(fb::GameObject& parent, const std::string& name, fb::CanvasRect r,
                         int arg) {
    auto& b = Box(parent, name, r).AddComponent<fb::Button>();
    b.onClick.Add(Bind("Hit", arg));
    return b;
  }

  void Tap(fb::Vec2 p) {
    ui->PointerDown(p);
    ui->PointerUp(p);
    e->Frame();
  }
};

}  // namespace uitest
