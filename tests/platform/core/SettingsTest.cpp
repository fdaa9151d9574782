#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "platform/core/Settings.h"

namespace {

// Settings files are written by hand: a value meant as text may come as a number (renderScale 0.8).
TEST(Settings, TextTakesStringsAndNumbersAsWrittenAndNothingElse) {
  fb::Settings settings;
  const std::pair<nlohmann::json, std::string> cases[] = {
      {"0.8", "0.8"},     {0.8, "0.8"},          {1, "1"},
      {true, "fallback"}, {nullptr, "fallback"}, {nlohmann::json::array({1}), "fallback"}};
  for (const auto& [value, text] : cases) {
    settings.Set("key", value);
    EXPECT_EQ(settings.GetText("key", "fallback"), text) << value.dump();
  }
  EXPECT_EQ(settings.GetText("missing", "fallback"), "fallback");
}

}  // namespace
