#pragma once
// The shipped game at 30 fps, seed 7, on the play scene with one level chosen as the menu would
// leave it: the time limit stored, and the level under `levelKey` (Key_Loop or Key_Challenge).
#include <memory>
#include <string>

#include "app/GameSetup.h"
#include "game/core/StringKeys.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/runtime/Engine.h"
#include "tests/support/TestEngine.h"

namespace fbtest {

inline std::unique_ptr<fb::Engine> StartLevel(const TempDir& save, const std::string& levelKey,
                                              int level, int limit, int frames = 1) {
  RunOptions o;
  o.contentDir = FB_CONTENT_DIR;
  o.saveDir = save.path();
  o.fps = 30;
  o.seed = 7;
  std::unique_ptr<fb::Engine> e = CreateGame(o);
  e->prefs().SetInt(game::StringKeys::Key_Time, 1);
  e->prefs().SetInt(game::StringKeys::Key_Timer, limit);
  e->prefs().SetInt(levelKey, level);
  e->RequestScene(2);
  e->RunFrames(frames);
  return e;
}

}  // namespace fbtest
