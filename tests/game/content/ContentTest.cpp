/*
 * Parses and builds each shipped scene and template in a single engine, collecting problems file
 * by file so that one run reports them all.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/core/SceneBuild.h"
#include "platform/data/DataError.h"
#include "platform/data/SceneLoader.h"
#include "tests/support/TestEngine.h"

namespace {

// Every scene and template the game ships must load without a single error.
TEST(Content, EveryShippedSceneAndTemplateLoads) {
  namespace fs = std::filesystem;
  fbtest::TestEngine e;
  int files = 0;
  for (const char* folder : {"scenes", "templates"}) {
    fs::path dir = fs::path(FB_CONTENT_DIR) / folder;
    if (!fs::exists(dir)) continue;
    for (auto& entry : fs::recursive_directory_iterator(dir)) {
      if (entry.path().extension() != ".json" || entry.path().filename() == "build.json") continue;
      std::string rel = fs::relative(entry.path(), FB_CONTENT_DIR).generic_string();
      std::vector<std::string> errors;
      try {
        auto parsed = e->loader().LoadFile(rel);
        auto roots = e->loader().Build(*parsed, errors);
        // Removes the built objects so that they do not pile up in the world shared by all files.
        for (auto* r : roots) Discard(e->world(), *r);
      } catch (const fb::DataError& err) {
        errors.push_back(err.what());
      }
      for (auto& err : errors) ADD_FAILURE() << err;
      ++files;
    }
  }
  // Missing folders are skipped, so without this floor a wrong content path would check nothing in
  // the loop and still get through it.
  EXPECT_GE(files, 3);
  // And the build list names scenes that exist.
  EXPECT_EQ(e->sceneCount(), 3);
}

}  // namespace
