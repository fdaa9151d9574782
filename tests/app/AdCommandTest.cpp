/*
 * Runs RunAdCommand against an engine with no advertising service, then a scripted one, then a
 * local one. The result has three forms: nullopt for a command that is not an ad command, an empty
 * string for success, and otherwise a message.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/AdCommand.h"
#include "platform/ads/AdsSystem.h"
#include "platform/ads/LocalAdService.h"
#include "platform/ads/ScriptedAdService.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/StandardSystems.h"
#include "tests/support/TestEngine.h"

namespace {

using namespace fb;

// The reference is taken before the pointer is moved away; it stays good only while the engine
// keeps this service, so the test stops using it once another is installed.
ScriptedAdService& InstallScripted(Engine& e) {
  auto s = std::make_unique<ScriptedAdService>(true);
  ScriptedAdService& ref = *s;
  InstallAds(e, std::move(s));
  return ref;
}

// Starts the engine without a service, so the first command has none to act on.
StandardSystems WithoutAds() {
  StandardSystems s;
  s.ads = false;
  return s;
}

TEST(AdCommand, ActsOnTheScriptedServiceAndRejectsTheRest) {
  fbtest::TestEngine e(WithoutAds());
  using W = std::vector<std::string>;
  EXPECT_EQ(RunAdCommand(*e, {"ad", "ready", "off"}),
            std::optional<std::string>("no advertising service is installed"));

  ScriptedAdService& s = InstallScripted(*e);
  EXPECT_EQ(RunAdCommand(*e, W{"wait", "2s"}), std::nullopt);
  EXPECT_EQ(RunAdCommand(*e, W{"ad", "ready", "off"}), "");
  EXPECT_FALSE(s.ready());
  EXPECT_EQ(RunAdCommand(*e, W{"ad", "ready", "on"}), "");
  EXPECT_TRUE(s.ready());
  // Finished comes last on purpose: the checks after the rejected commands expect it to be still
  // set.
  for (auto [word, result] :
       {std::pair{"skipped", ShowResult::Skipped}, std::pair{"failed", ShowResult::Failed},
        std::pair{"finished", ShowResult::Finished}}) {
    EXPECT_EQ(RunAdCommand(*e, W{"ad", "next", word}), "") << word;
    EXPECT_EQ(s.nextResult(), result) << word;
  }
  // Missing words, unknown words, a wrong capital and a surplus word are all refused with a
  // message.
  for (const W& bad :
       {W{"ad"}, W{"ad", "ready"}, W{"ad", "ready", "maybe"}, W{"ad", "next", "Finished"},
        W{"ad", "later", "on"}, W{"ad", "next", "failed", "twice"}}) {
    auto r = RunAdCommand(*e, bad);
    ASSERT_TRUE(r.has_value());
    EXPECT_NE(*r, "");
  }
  // Refused commands must leave the service as the accepted ones left it.
  EXPECT_TRUE(s.ready());
  EXPECT_EQ(s.nextResult(), ShowResult::Finished);

  InstallAds(*e, std::make_unique<LocalAdService>(true));
  EXPECT_EQ(RunAdCommand(*e, W{"ad", "next", "skipped"}),
            std::optional<std::string>("the advertising service is not scripted"));
}

}  // namespace
