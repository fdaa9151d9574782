/*
 * Feeds the data readers numbers too large for their type and nesting too deep to walk, and checks
 * that each refuses with an error instead of crashing. Scene and template files go through an
 * engine, whose log is searched for the expected text. Model, animator and settings files are read
 * directly and report errors through their own results. Every input is generated into a temporary
 * folder or passed as text.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/anim/AnimatorController.h"
#include "platform/core/Settings.h"
#include "platform/render/ModelLibrary.h"
#include "tests/support/TestEngine.h"

namespace {

// Wraps inner in depth parent objects, from the inside out. Nested(2, X) gives an N whose child is
// an N whose child is X.
std::string Nested(int depth, const std::string& inner) {
  std::string s = inner;
  for (int i = 0; i < depth; ++i) s = R"({"name": "N", "children": [)" + s + "]}";
  return s;
}

// Joins the log's error lines into one string to search; lines of other levels are left out, and
// no errors give an empty string.
std::string Errors(fb::Engine& e) {
  std::string all;
  for (auto& l : e.log().Lines())
    if (l.level == fb::LogLevel::Error) all += l.text + "\n";
  return all;
}

// Numbers a file cannot hold and structures no stack can walk are refused as data errors that
// name the file and, where there is one, the object and field.
TEST(DataLimits, SceneFilesOutOfRangeOrTooDeepAreRefused) {
  // A float ends near 3.4e38 and a double near 1.8e308. So 1e400 fits neither, while 1e39 and
  // 1e300 parse as doubles and must be caught when narrowed to float.
  const struct {
    const char* label;
    std::string scene;
    std::string expected;
  } cases[] = {
      {"number overflowing a double", R"({"objects": [{"name": "A", "position": [1e400, 2, 3]}]})",
       "scenes/t.json"},
      {"number overflowing a float", R"({"objects": [{"name": "A", "position": [1e39, 2, 3]}]})",
       "A: position: number out of range"},
      {"float field overflowing",
       R"({"objects": [{"name": "A", "components": [{"type": "MeshRenderer",
           "fields": {"color": [1, 1e300, 0]}}]}]})",
       "MeshRenderer.color"},
      {"20,000 nested children", R"({"objects": [)" + Nested(20000, R"({"name": "L"})") + "]}",
       "nested deeper than"},
      {"deep field value",
       R"({"objects": [{"name": "A", "components": [{"type": "MeshRenderer", "fields": {"color": )" +
           std::string(50000, '[') + std::string(50000, ']') + "}}]}]}",
       "nested deeper than"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // A new folder and engine for each case keep one case's logged errors from satisfying the
    // next.
    fbtest::TempDir content;
    content.Write("scenes/t.json", c.scene);
    fbtest::TestEngine e(content.path());
    EXPECT_FALSE(e->LoadSceneFile("scenes/t.json"));
    std::string errors = Errors(*e);
    EXPECT_NE(errors.find("scenes/t.json"), std::string::npos) << errors;
    EXPECT_NE(errors.find(c.expected), std::string::npos) << errors;
  }
}

TEST(DataLimits, ALongChainOfTemplatesIsRefused) {
  fbtest::TempDir content;
  // Files t0 to t4999 each hold an instance of the next one, so loading t0 leads through 5,001
  // templates.
  const int chain = 5000;
  for (int i = 0; i < chain; ++i)
    content.Write("templates/t" + std::to_string(i) + ".json",
                  R"({"root": {"name": "R", "children": [{"instance": "templates/t)" +
                      std::to_string(i + 1) + R"(.json"}]}})");
  // The last link is a plain template, so the chain is complete and its length is the reason for
  // refusal.
  content.Write("templates/t" + std::to_string(chain) + ".json", R"({"root": {"name": "End"}})");
  content.Write("scenes/t.json", R"({"objects": [{"instance": "templates/t0.json"}]})");
  fbtest::TestEngine e(content.path());
  EXPECT_FALSE(e->LoadSceneFile("scenes/t.json"));
  EXPECT_NE(Errors(*e).find("templates nest more than"), std::string::npos) << Errors(*e);
  // A chain within the limit still loads.
  content.Write("scenes/short.json", R"({"objects": [{"instance": "templates/t4990.json"}]})");
  // From t4990 to t5000 is eleven templates. The same engine loads them, so the earlier refusal
  // must not spoil later loads.
  EXPECT_TRUE(e->LoadSceneFile("scenes/short.json")) << Errors(*e);
}

TEST(DataLimits, ModelAnimatorAndSettingsFilesRefuseOverflowAndDepth) {
  // The brackets balance, so this is well-formed JSON that is merely 10,000 arrays deep.
  const std::string deep = std::string(10000, '[') + std::string(10000, ']');
  for (const std::string& text :
       {std::string(R"({"parts": [{"shape": "box", "size": [1e400, 1, 1]}]})"),
        std::string(R"({"parts": [{"shape": "box", "size": [1e39, 1, 1]}]})"), deep}) {
    // The deep text is 20,000 characters long, so the trace shows just its start.
    SCOPED_TRACE(text.substr(0, 60));
    fb::ModelLibrary models;
    EXPECT_FALSE(models.LoadText(text, "models/m.json"));
    ASSERT_FALSE(models.Errors().empty());
    EXPECT_NE(models.Errors()[0].find("models/m.json"), std::string::npos);

    // Only the deep text begins with a bracket. The other two rounds both give this reader, the
    // settings and the scene list a 1e400 of their own.
    auto animator = fb::AnimatorController::Parse(
        text.front() == '[' ? text : R"({"parameters": [{"name": "a", "default": 1e400}]})",
        "animators/a.json");
    EXPECT_EQ(animator.controller, nullptr);
    EXPECT_NE(animator.error.find("animators/a.json"), std::string::npos) << animator.error;

    fbtest::TempDir dir;
    dir.Write("settings.json", text.front() == '[' ? "{\"a\": " + deep + "}" : "{\"a\": 1e400}");
    fb::Settings settings;
    // Load returns the error text, and an empty string means success.
    EXPECT_NE(settings.Load(dir.path() / "settings.json"), "");

    // The scene list too: the run starts without scenes and says why.
    dir.Write("scenes/build.json", text.front() == '[' ? deep : R"({"scenes": [1e400]})");
    // The list must be on disk before the engine is built, since nothing later in the test asks
    // for it to be read.
    fbtest::TestEngine e(dir.path());
    EXPECT_EQ(e->sceneCount(), 0);
    EXPECT_TRUE(e->log().Contains("scenes/build.json"));
  }
}

}  // namespace
