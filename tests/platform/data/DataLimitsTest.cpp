#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/anim/AnimatorController.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneQuery.h"
#include "platform/core/Settings.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/SceneLoader.h"
#include "platform/data/TemplateRef.h"
#include "platform/mesh/ModelLibrary.h"
#include "tests/support/TestEngine.h"

namespace fs_detail {
void MakeFifo(const std::filesystem::path& p) {
  std::filesystem::create_directories(p.parent_path());
  ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0);
}
}  // namespace fs_detail

namespace {

// Copies a template twice when it starts, as a city spawns its blocks.
class SpawnsTwice : public fb::Component {
 public:
  fb::TemplateRef copy;
  void Start() override {
    fb::GameObject::Instantiate(copy);
    fb::GameObject::Instantiate(copy);
  }
};
FB_COMPONENT(SpawnsTwice) {
  type.Field("copy", &SpawnsTwice::copy);
}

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

// Twelve small files, each instancing the next ten times, would make 10^12 objects: the load is
// refused before anything is built, naming the chain, and a reload to it leaves the scene playing.
TEST(DataLimits, WhatTemplatesExpandToIsCapped) {
  fbtest::TempDir content;
  const int files = 12;
  for (int i = 0; i < files; ++i) {
    std::string kids;
    for (int k = 0; k < 10; ++k)
      kids += std::string(k ? ", " : "") + R"({"instance": "templates/t)" + std::to_string(i + 1) +
              R"(.json"})";
    content.Write("templates/t" + std::to_string(i) + ".json",
                  R"({"root": {"name": "R", "children": [)" + kids + "]}}");
  }
  content.Write("templates/t" + std::to_string(files) + ".json", R"({"root": {"name": "Leaf"}})");
  content.Write("scenes/t.json", R"({"objects": [{"name": "Kept"}]})");
  fbtest::TestEngine e(content.path());
  ASSERT_TRUE(e->LoadSceneFile("scenes/t.json")) << Errors(*e);

  content.Write("scenes/t.json", R"({"objects": [{"instance": "templates/t0.json"}]})");
  EXPECT_FALSE(e->ReloadScene());
  std::string why;
  for (auto& r : e->reloadErrors()) why += r + "\n";
  EXPECT_NE(why.find("builds more than"), std::string::npos) << why;
  EXPECT_NE(why.find("templates/t0.json > 10 x templates/t1.json > 10 x templates/t2.json"),
            std::string::npos)
      << why;
  EXPECT_NE(FindByPath(e->world(), "Kept"), nullptr) << "the old scene plays on";

  // Within the cap the same shape loads: four levels make 11,111 objects.
  content.Write("scenes/small.json", R"({"objects": [{"instance": "templates/t8.json"}]})");
  EXPECT_TRUE(e->LoadSceneFile("scenes/small.json")) << Errors(*e);
}

// A template that copies itself when it starts would double every round within one frame: the
// frame's copies are capped, the excess refused as a data error, and the run goes on.
TEST(DataLimits, ATemplateSpawningItselfStopsAtTheFrameCap) {
  fbtest::TempDir content;
  content.Write("templates/self.json", R"({"root": {"name": "Block", "components": [
      {"type": "SpawnsTwice", "fields": {"copy": "templates/self.json"}}]}})");
  content.Write("scenes/t.json", R"({"objects": [{"instance": "templates/self.json"}]})");
  fbtest::TestEngine e(content.path());
  ASSERT_TRUE(e->LoadSceneFile("scenes/t.json")) << Errors(*e);
  e.Frames(1);
  const std::string errors = Errors(*e);
  EXPECT_NE(errors.find("templates made more than"), std::string::npos) << errors.substr(0, 500);
  EXPECT_NE(errors.find("does a template spawn itself"), std::string::npos);
  const size_t objects = ObjectCount(e->world());
  EXPECT_LE(objects, fb::SceneLoader::kMaxSpawnedPerFrame + 1);
  e.Frames(3);
  EXPECT_EQ(ObjectCount(e->world()), objects) << "every copy started in the capped frame";
}

// Content is read only from regular files inside the content folder: a FIFO in a template's
// place would hang the load, and a link may not reach a file outside.
TEST(DataLimits, OnlyRegularFilesInsideTheContentFolderAreRead) {
  fbtest::TempDir content, outside;
  outside.Write("secret.json", R"({"root": {"name": "Outside"}})");
  fs_detail::MakeFifo(content.path() / "templates" / "fifo.json");
  std::filesystem::create_directories(content.path() / "templates");
  std::filesystem::create_symlink(outside.path() / "secret.json",
                                  content.path() / "templates" / "link.json");
  const struct {
    const char* templ;
    const char* expected;
  } cases[] = {
      {"templates/fifo.json", "not a regular file"},
      {"templates/link.json", "leads out of the content folder"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.templ);
    content.Write("scenes/t.json",
                  std::string(R"({"objects": [{"instance": ")") + c.templ + "\"}]}");
    fbtest::TestEngine e(content.path());
    EXPECT_FALSE(e->LoadSceneFile("scenes/t.json"));
    EXPECT_NE(Errors(*e).find(c.expected), std::string::npos) << Errors(*e);
  }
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
