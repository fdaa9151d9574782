#include "platform/particles/ParticleEffectRef.h"

#include <filesystem>

#include "platform/core/Log.h"
#include "platform/core/RunServices.h"
#include "platform/data/ContentPath.h"
#include "platform/data/FieldCodec.h"
#include "platform/data/SceneLoader.h"
#include "platform/particles/ParticleEffect.h"

namespace fb {

template <>
struct FieldCodec<ParticleEffectRef> {
  static const char* Name() { return "particle effect"; }
  static void Read(ParticleEffectRef& out, const Json& j, LoadContext& ctx);
  static ScriptValue Value(const ParticleEffectRef& r) { return ScriptValue::Text(r.name); }
};

void FieldCodec<ParticleEffectRef>::Read(ParticleEffectRef& out, const Json& j, LoadContext&) {
  if (j.is_null()) {
    out = {};
    return;
  }
  if (!j.is_string())
    throw DataError("expected an effect path such as \"effects/bite.json\", got " + j.dump());
  RunServices* engine = RunServices::Current();
  if (!engine) throw DataError("no running engine to read '" + j.get<std::string>() + "' from");
  const std::string name = j.get<std::string>();
  const std::filesystem::path full =
      ContentPath::Resolve(engine->loader().contentDir(), name, "an effect");
  engine->loader().NoteUse(name);
  // Read once per file and load: its faults are logged once, not per system that plays it.
  out = {name, engine->loader().assets().Get<ParticleEffect>(full.string(), [&] {
           ParticleEffectParse parsed = ParticleEffect::Parse(ContentPath::Read(full, name));
           if (parsed.fatal) throw DataError(name + ": " + parsed.errors.front());
           for (const std::string& e : parsed.errors)
             engine->log().Write(LogLevel::Error, "particles: " + name + ": " + e);
           return std::make_shared<const ParticleEffect>(std::move(parsed.effect));
         })};
}

}  // namespace fb

FB_DEFINE_FIELD_KIND(fb::ParticleEffectRef)
