/*
 * Checks that developer menu entries are pressed by their index, that a throwing entry is logged
 * under its owner's name, and that entries go when the owner is destroyed.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/core/DeveloperMenu.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneBuild.h"
#include "tests/support/TestEngine.h"

using namespace fb;

namespace {
struct Owner : Component {};
}  // namespace

TEST(DeveloperMenu, EntriesLiveWithTheirOwnerAndFaultsAreLoggedAgainstIt) {
  fbtest::TestEngine e;
  GameObject& o = CreateObject(e->world(), "Debug");
  Owner& owner = o.AddComponent<Owner>();
  Spawn(e->world(), o);
  int pressed = 0;
  DeveloperMenu::Add(owner, "count", [&] { ++pressed; });
  DeveloperMenu::Add(owner, "broken", [] { throw std::runtime_error("no such panel"); });
  ASSERT_EQ(DeveloperMenu::Entries().size(), 2u);

  DeveloperMenu::Press(0);
  // The exception must stay inside Press; otherwise it would end the test here.
  DeveloperMenu::Press(1);
  DeveloperMenu::Press(7);  // past the end: nothing
  EXPECT_EQ(pressed, 1);
  EXPECT_TRUE(e->log().Contains("Debug: developer menu: no such panel"));

  GameObject::Destroy(o);
  // Destroy only asks for removal, which happens at the end of this frame.
  e.Frames(1);
  EXPECT_TRUE(DeveloperMenu::Entries().empty());
}
