/*
 * Gives player tests a fresh engine with audio, animation and physics for each test, plus short
 * calls for input, objects and the log. A test normally loads the arena, runs frames and ends by
 * checking that no errors were logged.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/anim/AnimationSystem.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneBuild.h"
#include "platform/core/SceneQuery.h"
#include "platform/input/InputState.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/runtime/Engine.h"
#include "tests/support/TestEngine.h"

// A headless run on the shipped content, 50 frames a second so that every frame has exactly one
// physics step.
struct PlayerFixture : ::testing::Test {
  std::unique_ptr<fbtest::TestEngine> e;

  void SetUp() override { Start(50); }
  // A derived fixture can call this with another frame rate instead of using SetUp's 50.
  void Start(double fps) {
    // Assigning alone would build the new engine while the old one still existed.
    e.reset();  // one run at a time
    e = std::make_unique<fbtest::TestEngine>(FB_CONTENT_DIR, fps);
    fb::InstallAudio(**e);
    fb::InstallAnimation(**e);
    fb::InstallPhysics(**e);
  }

  fb::World& world() { return (*e)->world(); }
  void Frames(int n) { e->Frames(n); }
  void Axis(const std::string& axis, float v) { (*e)->input().SetAxisSource("test", axis, v); }
  void Key(const std::string& key, bool down) { (*e)->input().SetKey(key, down); }

  // Add tags and components to the result first, then pass it to Spawn.
  fb::GameObject& Make(const std::string& name, fb::Vec3 position = {}) {
    fb::GameObject& o = CreateObject(world(), name);
    o.transform().SetLocalPosition(position);
    return o;
  }
  fb::GameObject& Spawn(fb::GameObject& o) {
    fb::Spawn(world(), o);
    return o;
  }
  fb::GameObject& Object(const std::string& path) {
    fb::GameObject* o = FindByPath(world(), path);
    if (!o) throw std::runtime_error("no object " + path);
    return *o;
  }
  // A failed ASSERT_TRUE returns from this function only; the caller carries on.
  void LoadArena() { ASSERT_TRUE((*e)->LoadSceneFile("scenes/player_arena.json")) << Errors(); }
  // Empty when nothing was logged at error level, so tests compare it with "".
  std::string Errors() {
    std::string all;
    for (const fb::LogLine& l : (*e)->log().Lines())
      if (l.level == fb::LogLevel::Error) all += l.text + "\n";
    return all;
  }
  bool Logged(const std::string& text) { return (*e)->log().Contains(text); }
};
