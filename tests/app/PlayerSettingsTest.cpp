/*
 * Saves and loads PlayerSettings in temporary folders and checks three things: the values that
 * come back, the warnings given, and the files left in the folder. A file that cannot be read as
 * settings is moved aside, while one with single bad values is kept and only those values are
 * corrected or dropped. Load, Write and Files are the helpers the tests share.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "app/PlayerSettings.h"
#include "tests/support/TestEngine.h"

namespace {

namespace fs = std::filesystem;

// Keeps the warnings beside the settings, as the tests check how many there are and what they say.
struct Loaded {
  PlayerSettings settings;
  std::vector<std::string> warnings;
};

Loaded Load(const fs::path& dir) {
  Loaded l;
  l.settings = PlayerSettings::Load(dir, [&](const std::string& w) { l.warnings.push_back(w); });
  return l;
}

void Write(const fs::path& file, const std::string& text) {
  // Binary mode keeps odd bytes as given, and the temporary stream closes at the end of the
  // statement, so the file is complete before it is loaded.
  std::ofstream(file, std::ios::binary) << text;
}

std::vector<fs::path> Files(const fs::path& dir) {
  std::vector<fs::path> out;
  for (auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename());
  // Directory order is unspecified; sorting makes the list comparable.
  std::sort(out.begin(), out.end());
  return out;
}

TEST(PlayerSettings, WhatIsSavedComesBackAndAMissingFileGivesTheDefaults) {
  fbtest::TempDir dir;
  Loaded fresh = Load(dir.path());
  EXPECT_EQ(fresh.settings, PlayerSettings{});
  EXPECT_TRUE(fresh.warnings.empty());

  PlayerSettings s;
  s.width = 1600;
  s.height = 900;
  s.x = -1200;  // a second screen left of the first
  s.y = 40;
  s.fullscreen = true;
  s.volume = 0.3f;
  s.controller = "touch";
  // Save gives a false value on success. The folder does not exist yet, so Save has to create it.
  ASSERT_FALSE(s.Save(dir.path() / "new folder"));
  Loaded back = Load(dir.path() / "new folder");
  EXPECT_EQ(back.settings, s);
  EXPECT_TRUE(back.warnings.empty());
  // Replaced in one step: nothing but the file is left behind.
  EXPECT_EQ(Files(dir.path() / "new folder"), std::vector<fs::path>{"settings.json"});
}

TEST(PlayerSettings, AnUnusableFileIsMovedAsideWithAWarning) {
  // Cut-off JSON, an array, an empty file, bytes that are not UTF-8, and null: whether it fails to
  // parse or is just not an object, the outcome is the same.
  const char* const cases[] = {"{\"width\": 1600", "[1, 2]", "", "\xff\xfe{}", "null"};
  for (const char* text : cases) {
    fbtest::TempDir dir;
    Write(PlayerSettings::File(dir.path()), text);
    Loaded l = Load(dir.path());
    EXPECT_EQ(l.settings, PlayerSettings{}) << text;
    ASSERT_EQ(l.warnings.size(), 1u) << text;
    EXPECT_NE(l.warnings[0].find("moved aside to"), std::string::npos) << l.warnings[0];
    auto files = Files(dir.path());
    ASSERT_EQ(files.size(), 1u) << text;
    // rfind with position 0 tests for a prefix; what follows it is left open.
    EXPECT_EQ(files[0].string().rfind("settings.json.corrupt-", 0), 0u) << files[0];
    // The player's next change writes a fresh file; the bad one stays as it was.
    ASSERT_FALSE(PlayerSettings{}.Save(dir.path()));
    // The fresh settings file and the one moved aside.
    EXPECT_EQ(Files(dir.path()).size(), 2u);
  }
  // Something that is not a file at all in its place, which must not hang the start.
  fbtest::TempDir dir;
  // Opening a FIFO for reading normally blocks until a writer appears, and none does here, so Load
  // has to notice the file type first.
  ASSERT_EQ(::mkfifo(PlayerSettings::File(dir.path()).c_str(), 0600), 0);
  Loaded l = Load(dir.path());
  EXPECT_EQ(l.settings, PlayerSettings{});
  ASSERT_EQ(l.warnings.size(), 1u);
  EXPECT_NE(l.warnings[0].find("not a regular file"), std::string::npos) << l.warnings[0];
}

TEST(PlayerSettings, ValuesOutOfRangeAreClampedAndValuesOfTheWrongKindDropped) {
  // Expected values start with width and height, and fields not named keep their defaults. The
  // first case clamps 100000 to 16384 and 10 to 240, one warning for each. A fraction is cut off
  // silently, 1024.7 to 1024, and an unknown key such as "future" is ignored without a warning.
  struct Case {
    const char* json;
    PlayerSettings expected;
    size_t warnings;
  } cases[] = {
      {R"({"width": 100000, "height": 10})", {16384, 240}, 2},
      {R"({"width": -5, "height": 1e300})", {320, 16384}, 2},
      {R"({"width": 1024.7, "height": 600})", {1024, 600}, 0},
      {R"({"volume": 7})", {.volume = 1}, 1},
      {R"({"volume": -0.5})", {.volume = 0}, 1},
      {R"({"volume": "loud", "fullscreen": 1})", {}, 2},
      {R"({"x": 99999999, "y": -3})", {.x = 16384, .y = -3}, 1},
      {R"({"x": 10})", {}, 0},  // a place needs both coordinates
      {R"({"controller": "joystick"})", {}, 1},
      {R"({"controller": 3, "width": "wide"})", {}, 2},
      {R"({"controller": "gamepad", "future": {"a": 1}})", {.controller = "gamepad"}, 0},
  };
  // A folder for each case keeps the file count at the end meaningful.
  for (const Case& c : cases) {
    fbtest::TempDir dir;
    Write(PlayerSettings::File(dir.path()), c.json);
    Loaded l = Load(dir.path());
    EXPECT_EQ(l.settings, c.expected) << c.json;
    EXPECT_EQ(l.warnings.size(), c.warnings) << c.json;
    EXPECT_EQ(Files(dir.path()).size(), 1u) << c.json;  // kept, not moved aside
  }
}

}  // namespace
