/*
 * Checks that JSON model descriptions turn into correct meshes and that bad ones are reported
 * clearly. The first tests load the content folder and measure its models: validity, size, ground
 * contact, and the shark's colouring and direction. The rest feed the library small texts or
 * temporary files to pin down copying, mirroring, naming and error messages. Each test, and each
 * bad-text case, makes its own ModelLibrary, because models and errors pile up inside one.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/mesh/ModelLibrary.h"
#include "tests/platform/render/MeshTestUtil.h"

namespace fb {
namespace {

// FB_CONTENT_DIR must be a string literal set by the build, since it is joined to "/models" at
// compile time.
const std::string kModels = FB_CONTENT_DIR "/models";

// A plain sum of the channels, so it runs from 0 to 3 when each lies between 0 and 1.
float Brightness(Color c) {
  return c.r + c.g + c.b;
}

TEST(ShippedModels, AllLoadAsValidMeshes) {
  ModelLibrary lib;
  int loaded = lib.LoadDirectory(kModels);
  // Reports each load error as its own failure and carries on, so one run lists them all.
  for (const std::string& e : lib.Errors()) ADD_FAILURE() << e;
  // The count of loaded files must equal the number of stored models, so none may replace another
  // or go missing.
  EXPECT_EQ(loaded, static_cast<int>(lib.Size()));
  for (const char* name :
       {"shark", "car", "bus", "building", "streetlamp", "fish", "diver", "road", "seaweed"}) {
    const Model* m = lib.Find(name);
    ASSERT_NE(m, nullptr) << name;
    EXPECT_FALSE(m->mesh.Empty()) << name;
    EXPECT_EQ(m->mesh.Validate(), "") << name;
    EXPECT_EQ(test::NormalProblem(m->mesh), "") << name;
    EXPECT_GT(test::SignedVolume(m->mesh), 0) << name << " has inside-out parts";
  }
}

TEST(ShippedModels, ProportionsMatchWhatTheyAre) {
  ModelLibrary lib;
  lib.LoadDirectory(kModels);
  struct Case {
    const char* name;
    // Limits per axis: x is width, y height and z length. A car turned sideways would fail, as its
    // length of at least 3.8 exceeds the 2.1 allowed for width.
    Vec3 minSize, maxSize;  // metres
  };
  const Case cases[] = {
      {"shark", {0.8f, 0.6f, 2.0f}, {1.6f, 1.4f, 3.2f}},
      {"car", {1.6f, 1.3f, 3.8f}, {2.1f, 1.8f, 4.8f}},
      {"bus", {2.3f, 2.8f, 10}, {2.8f, 3.6f, 12.5f}},
      {"building", {9, 9, 9}, {12, 16, 12}},
      {"streetlamp", {0.2f, 4.5f, 0.5f}, {1, 7, 2}},
      {"fish", {0.05f, 0.1f, 0.2f}, {0.2f, 0.35f, 0.5f}},
  };
  for (const Case& c : cases) {
    const Model* m = lib.Find(c.name);
    ASSERT_NE(m, nullptr) << c.name;
    Vec3 s = m->bounds.Size();
    EXPECT_TRUE(s.x >= c.minSize.x && s.x <= c.maxSize.x) << c.name << " width " << s.x;
    EXPECT_TRUE(s.y >= c.minSize.y && s.y <= c.maxSize.y) << c.name << " height " << s.y;
    EXPECT_TRUE(s.z >= c.minSize.z && s.z <= c.maxSize.z) << c.name << " length " << s.z;
  }
  // Props stand on the ground at their origin.
  for (const char* name : {"car", "bus", "building", "streetlamp"}) {
    // Find needs no null check here because the loop above has already asserted that these four
    // exist. The base may sit up to 5 cm above or below zero.
    EXPECT_NEAR(lib.Find(name)->bounds.min.y, 0, 0.05f) << name;
  }
}

TEST(ShippedModels, SharkHasAPaleBellyAndPointsItsSnoutForward) {
  ModelLibrary lib;
  lib.LoadDirectory(kModels);
  const Model* shark = lib.Find("shark");
  ASSERT_NE(shark, nullptr);
  float up = 0, down = 0;
  int nUp = 0, nDown = 0;
  Vertex snout = shark->mesh.vertices[0];
  for (const Vertex& v : shark->mesh.vertices) {
    // This must come before the midline filter, or a snout lying off the axis would be skipped and
    // the check on its x below could not catch it.
    if (v.position.z > snout.position.z) snout = v;
    if (std::fabs(v.position.x) > 0.05f) continue;  // along the midline: body, not fins
    if (v.normal.y > 0.8f) up += Brightness(v.color), ++nUp;
    if (v.normal.y < -0.8f) down += Brightness(v.color), ++nDown;
  }
  // Both counts are divisors below, and a zero would also mean that no back or belly vertex was
  // found.
  ASSERT_GT(nUp, 0);
  ASSERT_GT(nDown, 0);
  // The belly must be brighter by 0.6 on the summed scale, which is 0.2 a channel on average.
  EXPECT_GT(down / nDown, up / nUp + 0.6f);
  // The tip is a point on the axis; the tail fin reaches further behind than the body is wide.
  EXPECT_NEAR(snout.position.x, 0, 1e-3f);
  // Forward is +z: the body must reach past 1.0 ahead of the origin and past 1.3 behind it.
  EXPECT_GT(shark->bounds.max.z, 1.0f);
  EXPECT_LT(shark->bounds.min.z, -1.3f);
}

TEST(ModelLibrary, RepeatAndMirrorMakeCopies) {
  ModelLibrary lib;
  ASSERT_TRUE(lib.LoadText(R"({"parts": [
      {"shape": "box", "size": [1, 1, 1], "position": [2, 0, 0], "mirror": "x",
       "repeat": {"count": [1, 3, 1], "step": [0, 2, 0]}, "color": "#ff8000"}]})",
                           "models/posts.json"));
  const Model* m = lib.Find("posts");  // named after the file
  ASSERT_NE(m, nullptr);
  // Three repeats, doubled by the mirror, make 6 boxes of 24 vertices, 144 in all.
  EXPECT_EQ(m->mesh.vertices.size(), 24u * 6);
  // The box spans 1.5 to 2.5 in x and its mirror image -2.5 to -1.5. The repeats sit at y 0, 2 and
  // 4, so the top is 4 + 0.5 = 4.5.
  EXPECT_NEAR(m->bounds.min.x, -2.5f, 1e-5f);
  EXPECT_NEAR(m->bounds.max.x, 2.5f, 1e-5f);
  EXPECT_NEAR(m->bounds.max.y, 4.5f, 1e-5f);
  // The middle pair of "#ff8000" is hex 80, which is 128 of 255.
  EXPECT_NEAR(m->mesh.vertices[0].color.g, 128 / 255.0f, 1e-5f);
  // If mirroring left the winding reversed, three boxes of volume 1 and three of -1 would cancel
  // to 0 and fail here.
  EXPECT_GT(test::SignedVolume(m->mesh), 0);
  EXPECT_EQ(m->source, "models/posts.json");
}

TEST(ModelLibrary, BadFilesNameTheFileAndTheFault) {
  struct Case {
    const char* text;
    const char* expected;
  };
  // Some cases also fix the order of the checks: the text with both an empty 'parts' and an extra
  // key must be reported for the key. Parts and rings are numbered from 0, and a 64 by 64 repeat
  // asks for 4096 copies against the limit of 1024.
  const Case cases[] = {
      {R"({"parts": [)", "invalid JSON"},
      {R"([1, 2])", "top level must be an object"},
      {R"({"name": "x"})", "'parts' must be a non-empty array"},
      {R"({"parts": [], "extra": 1})", "unknown key 'extra'"},
      {R"({"parts": [{"size": [1, 1, 1]}]})", "part 0: missing 'shape'"},
      {R"({"parts": [{"shape": "torus"}]})", "unknown shape 'torus'"},
      {R"({"parts": [{"name": "lid", "shape": "box", "size": [1, 1, 1], "colour": [1, 0, 0]}]})",
       "part 0 (\"lid\"): unknown key 'colour' for a box"},
      {R"({"parts": [{"shape": "box"}]})", "missing 'size'"},
      {R"({"parts": [{"shape": "box", "size": [1, -1, 1]}]})", "'size' must be greater than 0"},
      {R"({"parts": [{"shape": "box", "size": [1, "a", 1]}]})", "'size' must be a number"},
      {R"({"parts": [{"shape": "sphere", "radius": 0}]})", "'radius' must be greater than 0"},
      {R"({"parts": [{"shape": "sphere", "radius": 1, "segments": 100000}]})",
       "'segments' must be from 3 to 128"},
      {R"({"parts": [{"shape": "sphere", "radius": 1, "segments": 2.5}]})",
       "'segments' must be a whole number"},
      {R"({"parts": [{"shape": "loft", "rings": [[0, 1, 1], [0, 1, 1]]}]})",
       "rings[1] z must be greater"},
      {R"({"parts": [{"shape": "loft", "rings": [[0, 1, 1]]}]})", "at least 2 rings"},
      {R"({"parts": [{"shape": "fin", "thickness": 0.1, "outline": [[0, 0], [1, 1], [1, 0], [0, 1]]}]})",
       "not a simple polygon"},
      {R"({"parts": [{"shape": "box", "size": [1, 1, 1], "color": [2, 0, 0]}]})",
       "channels must be from 0 to 1"},
      {R"({"parts": [{"shape": "box", "size": [1, 1, 1], "color": "#12345z"}]})",
       "'color' must be \"#rrggbb\""},
      {R"({"parts": [{"shape": "box", "size": [1, 1, 1], "scale": [1, 0, 1]}]})",
       "'scale' must not be 0"},
      {R"({"parts": [{"shape": "box", "size": [1, 1, 1], "mirror": "y"}]})", "can only be \"x\""},
      {R"({"parts": [{"shape": "box", "size": [1, 1, 1], "repeat": {"count": [64, 64, 1], "step": [1, 1, 1]}}]})",
       "more than 1024 copies"},
      {R"({"parts": [{"shape": "box", "size": [1, 1, 1], "repeat": {"count": [2, 1, 1]}}]})",
       "missing 'step'"},
      {R"({"parts": [{"shape": "box", "size": [1, 1, 1]}, {"shape": "cone", "radius": 1}]})",
       "part 1: missing 'height'"},
  };
  for (const Case& c : cases) {
    ModelLibrary lib;
    EXPECT_FALSE(lib.LoadText(c.text, "content/models/bad.json")) << c.text;
    // Reading stops at the first fault, so a file yields one message however much is wrong with
    // it.
    ASSERT_EQ(lib.Errors().size(), 1u) << c.text;
    const std::string& e = lib.Errors()[0];
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(e.rfind("content/models/bad.json: ", 0), 0u) << e;
    EXPECT_NE(e.find(c.expected), std::string::npos) << "got: " << e;
    // A bad part rejects the whole file: in the last case the valid box before the faulty cone
    // must not be kept.
    EXPECT_EQ(lib.Size(), 0u);
  }
}

TEST(ModelLibrary, ABadFileDoesNotStopTheOthers) {
  // The process id keeps test processes running at the same time out of each other's folder.
  auto dir = std::filesystem::temp_directory_path() / ("fb_models_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  // Each stream is a temporary that closes at the end of its statement, so the files are complete
  // before the folder is loaded.
  std::ofstream(dir / "a_bad.json") << R"({"parts": [{"shape": "box"}]})";
  std::ofstream(dir / "b_good.json") << R"({"parts": [{"shape": "box", "size": [1, 1, 1]}]})";
  std::ofstream(dir / "c_twin.json")
      << R"({"name": "b_good", "parts": [{"shape": "box", "size": [1, 1, 1]}]})";
  std::ofstream(dir / "notes.txt") << "not a model";
  ModelLibrary lib;
  // One model loads: a_bad lacks a size, c_twin reuses the name b_good takes from its file, and
  // notes.txt is passed over without an error.
  EXPECT_EQ(lib.LoadDirectory(dir.string()), 1);
  EXPECT_NE(lib.Find("b_good"), nullptr);
  ASSERT_EQ(lib.Errors().size(), 2u);
  // These positions need the files to be loaded in name order, which a directory listing does not
  // promise by itself. The same order makes b_good the first owner of the name and c_twin the
  // duplicate.
  EXPECT_NE(lib.Errors()[0].find("a_bad.json: part 0: missing 'size'"), std::string::npos);
  EXPECT_NE(lib.Errors()[1].find("c_twin.json: model 'b_good' is already defined by"),
            std::string::npos);

  EXPECT_FALSE(lib.LoadFile((dir / "missing.json").string()));
  // Errors from earlier loads stay in the list, so the newest is read from the back.
  EXPECT_NE(lib.Errors().back().find("missing.json: cannot be read"), std::string::npos);
  // A folder that doesn't exist gives a count of 0 and an error message, not an exception.
  EXPECT_EQ(lib.LoadDirectory((dir / "nowhere").string()), 0);
  EXPECT_NE(lib.Errors().back().find("cannot list the folder"), std::string::npos);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace fb
