// Scene and template files: any bytes are loaded, refused with a data error, or played for a few
// frames, never a crash nor a blow-up of memory. Text after a line "----" becomes
// templates/fuzz.json, after a second one templates/fuzz1.json, and so on up to fuzz3.json: the
// scene may instance them, they may instance each other (chains) and spawn themselves.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/GameSetup.h"
#include "fuzz/FuzzContent.h"
#include "platform/runtime/Engine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto& scratch = fuzz::ScratchContent();
  std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> parts;
  for (size_t from = 0;;) {
    size_t cut = parts.size() < 4 ? text.find("\n----\n", from) : std::string::npos;
    parts.push_back(text.substr(from, cut == std::string::npos ? std::string::npos : cut - from));
    if (cut == std::string::npos) break;
    from = cut + 6;
  }
  fuzz::WriteFile(scratch / "content/scenes/fuzz.json", parts[0]);
  for (size_t i = 0; i < 4; ++i)
    fuzz::WriteFile(scratch / ("content/templates/fuzz" + (i ? std::to_string(i) : "") + ".json"),
                    i + 1 < parts.size() ? parts[i + 1] : R"({"root": {"name": "Empty"}})");
  RunOptions o;
  o.contentDir = scratch / "content";
  o.saveDir = scratch / "save";
  o.seed = 1;
  auto engine = CreateGame(o);
  if (engine->LoadSceneFile("scenes/fuzz.json")) engine->RunFrames(3);
  engine->Shutdown();
  return 0;
}
