// Scene and template files: any bytes are loaded, refused with a data error, or played for a few
// frames, never a crash. Text after a line "----" becomes templates/fuzz.json, which the scene
// may instance.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/GameSetup.h"
#include "fuzz/FuzzContent.h"
#include "platform/core/Engine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto& scratch = fuzz::ScratchContent();
  std::string text(reinterpret_cast<const char*>(data), size);
  std::string scene = text, templ = R"({"root": {"name": "Empty"}})";
  if (auto cut = text.find("\n----\n"); cut != std::string::npos) {
    scene = text.substr(0, cut);
    templ = text.substr(cut + 6);
  }
  fuzz::WriteFile(scratch / "content/scenes/fuzz.json", scene);
  fuzz::WriteFile(scratch / "content/templates/fuzz.json", templ);
  RunOptions o;
  o.contentDir = scratch / "content";
  o.saveDir = scratch / "save";
  o.seed = 1;
  auto engine = CreateGame(o);
  if (engine->LoadSceneFile("scenes/fuzz.json")) engine->RunFrames(3);
  engine->Shutdown();
  return 0;
}
