/*
 * Edits content files under a running engine and checks what ReloadScene does with them: a good
 * edit replaces the scene, a broken one leaves the playing objects alone and reports errors. Most
 * tests start from Level, a temporary content folder with an open scene, and overwrite one of its
 * files before reloading. The rest cover the set of files to watch, ContentWatcher's polling with
 * times passed in by hand, and how ModelCache lets go of old models.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/ContentWatcher.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneQuery.h"
#include "platform/data/SceneLoader.h"
#include "platform/mesh/MeshRenderer.h"
#include "platform/mesh/ModelCache.h"
#include "platform/mesh/ModelLibrary.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/runtime/Engine.h"
#include "tests/support/TestEngine.h"

namespace {

namespace fs = std::filesystem;

// Reads bytes unchanged, so two results can be compared to show that a file was not touched.
std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The instance's name replaces that of the template's root, so the lid is found at Level/Crate/Lid
// and CrateRoot appears in no path.
const char* kScene = R"({"objects": [{"name": "Level",
  "components": [{"type": "MeshRenderer", "fields": {"model": "models/fish.json"}},
                 {"type": "Animator", "fields": {"controller": "animators/shark.json"}}],
  "children": [{"instance": "templates/crate.json", "name": "Crate"}]}]})";
const char* kCrate = R"({"root": {"name": "CrateRoot", "children": [{"name": "Lid"}]}})";

// A level of one scene that reads a template, a model and an animator, opened with a saved pref.
struct Level {
  // Declared before the engine so that it is destroyed after it: the folder outlasts the engine
  // reading from it.
  fbtest::TempDir content;
  std::unique_ptr<fbtest::TestEngine> run;
  Level() {
    content.Write("scenes/build.json", R"({"scenes": ["level.json"]})");
    content.Write("scenes/level.json", kScene);
    content.Write("templates/crate.json", kCrate);
    // The model and animator are copies of the game's own content, which the tests can then
    // overwrite freely.
    content.Write("models/fish.json", Slurp(fs::path(FB_CONTENT_DIR) / "models/fish.json"));
    content.Write("animators/shark.json", Slurp(fs::path(FB_CONTENT_DIR) / "animators/shark.json"));
    run = std::make_unique<fbtest::TestEngine>(content.path());
    (*run)->RequestScene(0);
    // The requested scene opens during a frame; before this there is nothing to find.
    run->Frames(1);
    (*run)->prefs().SetInt("Cash", 120);
    (*run)->prefs().Flush();
  }
  // One star for the unique_ptr, one for the TestEngine that wraps the engine.
  fb::Engine& engine() { return **run; }
  fb::GameObject* Find(const std::string& path) { return FindByPath(engine().world(), path); }
  // Puts the reload errors in one string, for searching and for failure messages.
  std::string Errors() {
    std::string all;
    for (auto& e : engine().reloadErrors()) all += e + "\n";
    return all;
  }
};

TEST(Reload, GoodEditsShowAtTheNextFrameAndTheSaveStays) {
  struct Case {
    const char* what;
    const char* file;
    std::string text;
    const char* shownPath;
  };
  // The scene edit swaps the 7 characters of "Level", quotes included, for "Harbour", so the
  // root's name changes and its children keep theirs.
  const Case cases[] = {
      {"scene", "scenes/level.json",
       std::string(kScene).replace(std::string(kScene).find("\"Level\""), 7, "\"Harbour\""),
       "Harbour/Crate/Lid"},
      {"template", "templates/crate.json",
       R"({"root": {"name": "CrateRoot", "children": [{"name": "Hinge"}]}})", "Level/Crate/Hinge"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new level for each case, so one edit cannot show up in the next.
    Level level;
    std::string saved = Slurp(level.engine().prefs().File());
    level.content.Write(c.file, c.text);
    ASSERT_TRUE(level.engine().ReloadScene()) << level.Errors();
    level.run->Frames(1);
    EXPECT_NE(level.Find(c.shownPath), nullptr);
    EXPECT_EQ(level.Find("Level/Crate/Lid"), nullptr);  // the old objects went
    EXPECT_EQ(level.engine().prefs().GetInt("Cash"), 120);
    // The file on disk must be byte for byte the same, not just the value in memory.
    EXPECT_EQ(Slurp(level.engine().prefs().File()), saved);
    // A single root shows that the new scene took the old one's place and was not added beside it.
    EXPECT_EQ(SceneRoots(level.engine().world()).size(), 1u);
  }
}

TEST(Reload, ModelsAndAnimatorsAreReadAgain) {
  Level level;
  // A count, not the model: nothing keeps the old model once the reload has let it go.
  const size_t verticesBefore =
      level.Find("Level")->GetComponent<fb::MeshRenderer>()->model.model->mesh.vertices.size();
  // The file keeps its name and gets another model's content. Anything still cached under that
  // path would show the old vertex count.
  level.content.Write("models/fish.json", Slurp(fs::path(FB_CONTENT_DIR) / "models/shark.json"));
  level.content.Write("animators/shark.json",
                      Slurp(fs::path(FB_CONTENT_DIR) / "animators/hunter.json"));
  ASSERT_TRUE(level.engine().ReloadScene()) << level.Errors();
  level.run->Frames(1);
  // Looked up again, as the objects from before the reload are gone.
  fb::GameObject* o = level.Find("Level");
  auto* after = o->GetComponent<fb::MeshRenderer>()->model.model;
  ASSERT_NE(after, nullptr);
  EXPECT_NE(after->mesh.vertices.size(), verticesBefore) << "the new file's shape";
  // The edited file is loaded directly as the yardstick: the animator in the scene must have the
  // same number of states and the same first state.
  auto hunter =
      fb::AnimatorController::Load((level.content.path() / "animators/shark.json").string());
  ASSERT_TRUE(hunter.Ok());
  auto* now = o->GetComponent<fb::Animator>()->controller.asset.get();
  ASSERT_NE(now, nullptr);
  EXPECT_EQ(now->States().size(), hunter.controller->States().size());
  EXPECT_EQ(now->States().front().name, hunter.controller->States().front().name);
}

// Sound clips come from the engine's asset cache like the rest, so an edited clip is heard after
// the reload, and the reload watches the clip file.
TEST(Reload, SoundClipsAreReadAgain) {
  fbtest::TempDir content;
  content.Write("scenes/build.json", R"({"scenes": ["level.json"]})");
  content.Write("scenes/level.json", R"({"objects": [{"name": "Radio", "components": [
    {"type": "AudioSource", "fields": {"clip": "audio/tune.wav", "playOnAwake": false}}]}]})");
  content.Write("audio/tune.wav", Slurp(fs::path(FB_CONTENT_DIR) / "audio/bite.wav"));
  fbtest::TestEngine run(content.path());
  run->RequestScene(0);
  run.Frames(1);
  // Finds the object anew at each call, because the reload replaces it and a kept pointer would
  // dangle.
  auto clipOf = [&] {
    return FindByPath(run->world(), "Radio")->GetComponent<fb::AudioSource>()->clip.asset;
  };
  ASSERT_NE(clipOf(), nullptr);
  // A plain number is kept rather than the clip, so the test does not hold the old clip alive.
  const size_t before = clipOf()->FrameCount();
  EXPECT_TRUE(run->loader().filesInUse().count("audio/tune.wav"));
  content.Write("audio/tune.wav", Slurp(fs::path(FB_CONTENT_DIR) / "audio/button.wav"));
  ASSERT_TRUE(run->ReloadScene());
  run.Frames(1);
  ASSERT_NE(clipOf(), nullptr);
  // Works because the two sounds differ in length; replacements for them must differ too.
  EXPECT_NE(clipOf()->FrameCount(), before);
}

// Covers a misspelt component type, an unknown field inside a template, cut-off JSON, and model
// and animator files of the wrong shape. The error has to name the file and, where there is one,
// the object and the faulty word.
TEST(Reload, BrokenEditKeepsTheSceneAndNamesTheFault) {
  struct Case {
    const char* file;
    std::string text;
    std::vector<std::string> named;  // what the error must say
  };
  std::string scene = kScene;
  const Case cases[] = {
      {"scenes/level.json",
       std::string(scene).replace(scene.find("\"Animator\""), 10, "\"Animatr\""),
       {"scenes/level.json", "Level", "Animatr"}},
      {"templates/crate.json",
       R"({"root": {"name": "CrateRoot", "children": [{"name": "Lid", "components": [{"type": "MeshRenderer", "fields": {"colour": "#ff0000"}}]}]}})",
       {"templates/crate.json", "Lid", "colour"}},
      {"scenes/level.json", "{\"objects\": [", {"scenes/level.json"}},
      {"models/fish.json", "{\"parts\": 3}", {"models/fish.json"}},
      {"animators/shark.json", "[]", {"animators/shark.json"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file + (" <- " + c.text));
    Level level;
    // Kept to compare addresses later: an equal scene built anew would not pass, only the same
    // object.
    fb::GameObject* lid = level.Find("Level/Crate/Lid");
    ASSERT_NE(lid, nullptr);
    std::string saved = Slurp(level.engine().prefs().File());
    // Saved before the edit so that the file can be put right at the end of the case.
    std::string good = Slurp(level.content.path() / c.file);
    level.content.Write(c.file, c.text);

    EXPECT_FALSE(level.engine().ReloadScene());
    std::string errors = level.Errors();
    for (const std::string& n : c.named) EXPECT_NE(errors.find(n), std::string::npos) << errors;
    // The failure must also reach the log, as an error line starting with "reload: ".
    bool logged = false;
    for (auto& l : level.engine().log().Lines())
      logged |= l.level == fb::LogLevel::Error && l.text.rfind("reload: ", 0) == 0;
    EXPECT_TRUE(logged);
    // Frames are run before looking, since a scene change that was wrongly queued would only take
    // effect then.
    level.run->Frames(2);
    EXPECT_EQ(level.Find("Level/Crate/Lid"), lid);  // the very objects that were playing
    EXPECT_FALSE(level.engine().sceneLoadFailed());
    EXPECT_EQ(Slurp(level.engine().prefs().File()), saved);

    // Putting the file right brings the scene back on the next reload.
    level.content.Write(c.file, good);
    EXPECT_TRUE(level.engine().ReloadScene()) << level.Errors();
    // A successful reload clears the errors of the failed one.
    EXPECT_TRUE(level.engine().reloadErrors().empty());
    EXPECT_NE(level.Find("Level/Crate/Lid"), nullptr);
  }
}

TEST(Reload, WatchesEveryFileTheSceneReadsAndTheBrokenOnes) {
  Level level;
  // Paths are relative to the content folder. The list of scenes, scenes/build.json, is not among
  // them.
  const std::set<std::string> read = {"scenes/level.json", "templates/crate.json",
                                      "models/fish.json", "animators/shark.json"};
  EXPECT_EQ(level.engine().loader().filesInUse(), read);
  level.content.Write(
      "templates/crate.json",
      R"({"root": {"name": "CrateRoot", "children": [{"instance": "templates/gone.json"}]}})");
  EXPECT_FALSE(level.engine().ReloadScene());
  // After the failure the earlier files are still watched, with the missing template added.
  std::set<std::string> watched = read;
  watched.insert("templates/gone.json");
  EXPECT_EQ(level.engine().loader().filesInUse(), watched);  // creating it fixes the scene
}

TEST(Reload, WithoutASceneReportsInsteadOfLoading) {
  // The engine runs, but no scene was requested.
  fbtest::TestEngine run;
  EXPECT_FALSE(run->ReloadScene());
  EXPECT_EQ(run->reloadErrors(), std::vector<std::string>{"no scene is open"});
}

// Times are arguments, so the test needs no waiting. Looks are at least 0.25 s apart; a poll in
// between reports no change and leaves it for the next look.
TEST(ContentWatcher, SeesEditsNewAndRemovedFilesAtItsInterval) {
  fbtest::TempDir dir;
  dir.Write("a.json", "1");
  dir.Write("b.json", "2");
  ContentWatcher w(0.25);
  std::set<std::string> files = {"a.json"};
  EXPECT_FALSE(w.Poll(0.0, dir.path(), files));  // first look: only notes
  EXPECT_FALSE(w.Poll(0.3, dir.path(), files));
  // The length changes as well, so the edit shows even if both writes get the same file time. The
  // last look was at 0.3: a poll at 0.4 is only 0.1 s later, while one at 0.6 is 0.3 s later and
  // reports it.
  dir.Write("a.json", "12");
  EXPECT_FALSE(w.Poll(0.4, dir.path(), files));  // too soon after the last look
  EXPECT_TRUE(w.Poll(0.6, dir.path(), files));
  EXPECT_FALSE(w.Poll(0.9, dir.path(), files));  // seen once, not again

  files.insert("b.json");
  EXPECT_FALSE(w.Poll(1.0, dir.path(), files));  // new to the set: noted at once, between looks
  // Same size, later time: an editor's save that keeps the length.
  fs::last_write_time(dir.path() / "b.json",
                      fs::last_write_time(dir.path() / "b.json") + std::chrono::seconds(2));
  // The last look was at 0.9, so this one is due. Noting the new file at 1.0 must not restart the
  // interval, or 1.2 would come only 0.2 s after it and be too soon.
  EXPECT_TRUE(w.Poll(1.2, dir.path(), files));
  fs::remove(dir.path() / "b.json");
  // A file that disappears counts as a change.
  EXPECT_TRUE(w.Poll(1.8, dir.path(), files));
  files.insert("c.json");
  EXPECT_FALSE(w.Poll(2.1, dir.path(), files));  // missing and new: nothing to compare yet
  dir.Write("c.json", "3");
  EXPECT_TRUE(w.Poll(2.4, dir.path(), files));  // appearing counts
}

// A reload builds every model again: the old ones live only as long as something still shows
// them, so reload after reload keeps no more than one scene's models.
TEST(Reload, RetiredModelsGoOnceNothingShowsThem) {
  auto& cache = fb::ModelCache::Instance();
  // The shared pointer returned here is dropped at once, so only the cache can keep this model
  // alive; the next line holds on to its model.
  std::weak_ptr<const fb::Model> dropped = cache.Get(FB_CONTENT_DIR, "models/bus.json");
  std::shared_ptr<const fb::Model> shown = cache.Get(FB_CONTENT_DIR, "models/car.json");
  cache.Refresh();
  // Refresh must drop the cache's own hold, which was the last one on this model.
  EXPECT_TRUE(dropped.expired());
  EXPECT_FALSE(shown->mesh.Empty()) << "still whole for the renderer showing it";
  // The old model is still held here, so a rebuilt one cannot happen to get the same address and
  // the pointers are sure to differ.
  EXPECT_NE(cache.Get(FB_CONTENT_DIR, "models/car.json"), shown) << "built again after a reload";
}

}  // namespace
