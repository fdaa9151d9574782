// Scenario scripts: any bytes are refused with the line, or played on the shipped game for a
// bounded number of frames, never a crash or a hang.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "app/GameSetup.h"
#include "app/ScenarioRunner.h"
#include "fuzz/FuzzContent.h"
#include "platform/runtime/Engine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto& scratch = fuzz::ScratchContent();
  RunOptions o;
  o.contentDir = FB_CONTENT_DIR;
  o.saveDir = scratch / "save";
  o.seed = 1;
  auto engine = CreateGame(o);
  std::ostringstream out;
  ScenarioRunner runner(*engine, out, PrefKeyOfMember);
  if (!runner.Load(std::string(reinterpret_cast<const char*>(data), size), "fuzz.scn").empty())
    return 0;
  engine->RequestScene(0);
  runner.Advance();
  for (int frame = 0; frame < 120 && !runner.done() && !runner.failed() &&
                      !runner.quitRequested() && !runner.restartRequested();
       ++frame) {
    engine->Frame();
    if (engine->finished()) {
      runner.ContinueAfterQuit();
      break;
    }
    runner.Advance();
  }
  engine->Shutdown();
  return 0;
}
