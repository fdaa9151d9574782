/*
 * Lets a scene field name an effect file and receive the parsed effect. ReadAssetField gets a
 * callback that reads the file, parses it and either throws, for a file that is no effect at all,
 * or logs each lesser fault and returns what could be used.
 */
#include "platform/particles/ParticleEffectRef.h"

#include <filesystem>

#include "platform/core/Log.h"
#include "platform/core/RunServices.h"
#include "platform/data/AssetField.h"
#include "platform/data/ContentPath.h"
#include "platform/data/FieldCodec.h"
#include "platform/particles/ParticleEffect.h"

namespace fb {

template <>
struct FieldCodec<ParticleEffectRef> {
  static const char* Name() { return "particle effect"; }
  static void Read(ParticleEffectRef& out, const Json& j, LoadContext& ctx);
  static ScriptValue Value(const ParticleEffectRef& r) { return ScriptValue::Text(r.name); }
};

void FieldCodec<ParticleEffectRef>::Read(ParticleEffectRef& out, const Json& j, LoadContext&) {
  // Read once per file and load: its faults are logged once, not per system that plays it.
  ReadAssetField(out, j, "an effect path such as \"effects/bite.json\"", "an effect",
                 [](const std::filesystem::path& full, const std::string& name, RunServices& run) {
                   ParticleEffectParse parsed =
                       ParticleEffect::Parse(ContentPath::Read(full, name));
                   // Parse adds an error whenever it sets `fatal`, so front() has an entry to
                   // return here.
                   if (parsed.fatal) throw DataError(name + ": " + parsed.errors.front());
                   for (const std::string& e : parsed.errors)
                     run.log().Write(LogLevel::Error, "particles: " + name + ": " + e);
                   // The effect is shared as const: systems playing it keep their particles and
                   // counters to themselves and only read the definitions.
                   return std::make_shared<const ParticleEffect>(std::move(parsed.effect));
                 });
}

}  // namespace fb

FB_DEFINE_FIELD_KIND(fb::ParticleEffectRef)
