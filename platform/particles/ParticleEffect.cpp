/*
 * Turns the text of an effect file into emitter definitions whose numbers are already
 * range-checked, so spawning and stepping need not test them again. Parse walks the emitter list
 * and hands each entry to ReadEmitter, whose helpers throw a DataError that starts with the
 * offending key. Parse catches it per entry, adds the emitter's position and name, and carries on,
 * so usable emitters and error texts come back together. Only text that does not parse to a JSON
 * object is fatal.
 */
#include "platform/particles/ParticleEffect.h"

#include <algorithm>
#include <cmath>

#include "platform/core/ParseJson.h"
#include "platform/data/FieldCodec.h"

namespace fb {

namespace {

// Beyond these an effect is a mistake in the data, not a look: a particle living minutes or
// crossing the city in a frame.
constexpr float kMaxLife = 60;
constexpr float kMaxSpeed = 1000;
constexpr float kMaxRate = 10000;
constexpr int kMaxBurst = ParticleEffect::kMaxParticlesLimit;

// The range test runs on the double, before narrowing, so a value like 1e300 is refused instead of
// overflowing the float.
float Number(const Json& j, const char* key, float lo, float hi) {
  if (!j.is_number()) throw DataError(std::string(key) + ": expected a number, got " + j.dump());
  const double d = j.get<double>();
  if (!std::isfinite(d) || d < lo || d > hi)
    throw DataError(std::string(key) + ": " + j.dump() + " is outside " + std::to_string(lo) +
                    " to " + std::to_string(hi));
  return static_cast<float>(d);
}

// A number, or a pair [first, second].
void Pair(const Json& j, const char* key, float lo, float hi, float& first, float& second) {
  if (j.is_array()) {
    // A list must hold exactly two values. Life [0.6, 1.2] fills first and second in that order,
    // while a plain 2 fills both with 2.
    if (j.size() != 2) throw DataError(std::string(key) + ": expected a number or a pair");
    first = Number(j[0], key, lo, hi);
    second = Number(j[1], key, lo, hi);
  } else {
    first = second = Number(j, key, lo, hi);
  }
}

Color ColorOf(const Json& j, const char* key) {
  try {
    const Color c = ParseColor(j);
    // One infinite or NaN channel makes the whole sum non-finite, so a single test covers all
    // four. The throw lands in the catch below, which puts the key in front of the message.
    if (!std::isfinite(c.r + c.g + c.b + c.a)) throw DataError("not finite");
    return c;
  } catch (const DataError& e) {
    throw DataError(std::string(key) + ": " + e.what());
  }
}

EmitterDef ReadEmitter(const Json& j) {
  if (!j.is_object()) throw DataError("expected an object, got " + j.dump());
  EmitterDef e;
  for (const auto& [key, v] : j.items()) {
    if (key == "name") {
      if (!v.is_string()) throw DataError("name: expected a text");
      e.name = v.get<std::string>();
    } else if (key == "rate") {
      e.rate = Number(v, "rate", 0, kMaxRate);
    } else if (key == "burst") {
      // The cast drops any fraction, so a burst of 2.9 makes 2 particles.
      e.burst = static_cast<int>(Number(v, "burst", 0, kMaxBurst));
    } else if (key == "life") {
      // The lower bound stays above zero because drawing divides a particle's age by its life.
      Pair(v, "life", 0.001f, kMaxLife, e.lifeMin, e.lifeMax);
    } else if (key == "speed") {
      Pair(v, "speed", 0, kMaxSpeed, e.speedMin, e.speedMax);
    } else if (key == "direction") {
      if (!v.is_array() || v.size() != 3) throw DataError("direction: expected [x, y, z]");
      e.direction = {Number(v[0], "direction", -1e6f, 1e6f), Number(v[1], "direction", -1e6f, 1e6f),
                     Number(v[2], "direction", -1e6f, 1e6f)};
      // This compares the squared length, so vectors shorter than about 1e-6 are refused.
      // Normalizing needs a real length, and Spawn relies on a unit axis to build its cone.
      if (e.direction.SqrMagnitude() < 1e-12f) throw DataError("direction: must not be zero");
      e.direction = e.direction.Normalized();
    } else if (key == "spread") {
      e.spread = Number(v, "spread", 0, 180);
    } else if (key == "radius") {
      e.radius = Number(v, "radius", 0, 1000);
    } else if (key == "shape") {
      const std::string shape = v.is_string() ? v.get<std::string>() : "";
      if (shape != "ball" && shape != "ring")
        throw DataError("shape: expected \"ball\" or \"ring\", got " + v.dump());
      e.ring = shape == "ring";
    } else if (key == "size") {
      Pair(v, "size", 0, 1000, e.sizeStart, e.sizeEnd);
    } else if (key == "color") {
      // Two entries that do not start with a number are a start and an end colour, as in
      // ["#cfefff", "#cfefff00"]. Everything else is read as one colour and used for both ends,
      // which replaces the default fade to transparent.
      if (v.is_array() && v.size() == 2 && !v[0].is_number()) {
        e.colorStart = ColorOf(v[0], "color");
        e.colorEnd = ColorOf(v[1], "color");
      } else {
        e.colorStart = e.colorEnd = ColorOf(v, "color");
      }
    } else if (key == "gravity") {
      e.gravity = Number(v, "gravity", -1000, 1000);
    } else if (key == "drag") {
      e.drag = Number(v, "drag", 0, 100);
    } else if (key == "blend") {
      const std::string b = v.is_string() ? v.get<std::string>() : "";
      if (b == "alpha") {
        e.blend = ParticleBlend::Alpha;
      } else if (b == "additive") {
        e.blend = ParticleBlend::Additive;
      } else {
        throw DataError("blend: expected \"alpha\" or \"additive\", got " + v.dump());
      }
    } else {
      // A misspelt key rejects the emitter with a message instead of silently leaving a default in
      // place.
      throw DataError("unknown key '" + key + "'");
    }
  }
  // Life and speed are ranges, so [1.2, 0.6] is accepted and reordered to 0.6 and 1.2. Size and
  // colour are not reordered, because their order says how the particle changes over its life.
  if (e.lifeMax < e.lifeMin) std::swap(e.lifeMin, e.lifeMax);
  if (e.speedMax < e.speedMin) std::swap(e.speedMin, e.speedMax);
  return e;
}

}  // namespace

ParticleEffectParse ParticleEffect::Parse(const std::string& text) {
  ParticleEffectParse out;
  std::string error;
  const std::optional<Json> doc = ParseJson(text, error);
  if (!doc || !doc->is_object()) {
    out.fatal = true;
    out.errors.push_back(doc ? "expected an object with \"emitters\"" : error);
    return out;
  }
  if (doc->contains("maxParticles")) {
    try {
      out.effect.maxParticles =
          static_cast<int>(Number((*doc)["maxParticles"], "maxParticles", 1, kMaxParticlesLimit));
    } catch (const DataError& e) {
      // A bad cap is reported but not fatal: the effect keeps its default of 256.
      out.errors.push_back(e.what());
    }
  }
  // `list` is only a reference, so the fallback needs a named object that lives as long as it
  // does.
  const Json empty = Json::array();
  const Json& list = doc->contains("emitters") ? (*doc)["emitters"] : empty;
  if (!list.is_array()) {
    out.errors.push_back("emitters: expected a list");
    return out;
  }
  for (size_t i = 0; i < list.size(); ++i) {
    try {
      // Refused entries leave no gap: if entry 0 fails, entry 1 becomes emitter 0 in the effect.
      // The error text below still counts positions in the file.
      out.effect.emitters.push_back(ReadEmitter(list[i]));
    } catch (const DataError& e) {
      std::string who = "emitter " + std::to_string(i);
      if (list[i].is_object() && list[i].contains("name") && list[i]["name"].is_string())
        who += " ('" + list[i]["name"].get<std::string>() + "')";
      out.errors.push_back(who + ": " + e.what());
    }
  }
  // Emitter indices are kept per particle in a byte.
  if (out.effect.emitters.size() > 255) {
    out.errors.push_back("more than 255 emitters; the rest are left out");
    out.effect.emitters.resize(255);
  }
  return out;
}

}  // namespace fb
