/*
 * Defines how each field type is read from JSON, shown to scripts and copied between objects. A
 * FieldCodec specialisation supplies the typed name, Read and Value, and CodecKind wraps it behind
 * the untyped FieldKind interface, which works on void pointers. Copying goes through the
 * CopyField overloads instead of the codec, because only references need special treatment. Values
 * of the wrong JSON type or out of range throw DataError; the number, text and vector readers
 * assign the output only after the checks have passed.
 */
#pragma once
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/List.h"
#include "platform/core/ScriptValue.h"
#include "platform/data/Binding.h"
#include "platform/data/DataError.h"
#include "platform/data/FieldKind.h"
#include "platform/data/LoadContext.h"
#include "platform/data/TemplateRef.h"
#include "platform/math/Color.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"

namespace fb {

using Json = nlohmann::json;

// How a field type reads from scene data and how it reads to scripts. One specialisation per type.
// Engine-internal: component sources reach these through FieldKindOf (FieldKind.h).
template <class T, class Enable = void>
struct FieldCodec;

// Accepts whole numbers in any JSON spelling, so 3, 3.0 and 1e3 are all valid, while 3.5 and "3"
// are refused.
template <>
struct FieldCodec<int> {
  static const char* Name() { return "int"; }
  static void Read(int& out, const Json& j, LoadContext&) {
    // Unsigned values come first because is_number_integer is also true for them, and a very large
    // one would turn negative when read as long long. Here 3000000000 is reported as out of range.
    if (j.is_number_unsigned()) {
      if (j.get<unsigned long long>() >
          static_cast<unsigned long long>(std::numeric_limits<int>::max()))
        throw DataError("integer out of range");
      out = static_cast<int>(j.get<unsigned long long>());
      return;
    }
    if (j.is_number_integer()) {
      auto v = j.get<long long>();
      if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        throw DataError("integer out of range");
      out = static_cast<int>(v);
      return;
    }
    // The magnitude test keeps the value within int, since converting a double outside that range
    // is undefined.
    if (j.is_number_float() && std::floor(j.get<double>()) == j.get<double>() &&
        std::fabs(j.get<double>()) < 2147483647.0) {
      out = static_cast<int>(j.get<double>());
      return;
    }
    throw DataError("expected an integer, got " + j.dump());
  }
  static ScriptValue Value(const int& v) { return ScriptValue::Number(v); }
};

// Serves float and double alike, and both report the name "float". The limit follows the type:
// 1e39 is too large for a float field but fits a double.
template <class F>
struct FieldCodec<F, std::enable_if_t<std::is_floating_point_v<F>>> {
  static const char* Name() { return "float"; }
  static void Read(F& out, const Json& j, LoadContext&) {
    if (!j.is_number()) throw DataError("expected a number, got " + j.dump());
    double d = j.get<double>();
    // Written as a negated comparison so that NaN, for which every ordered comparison is false, is
    // refused as well.
    if (!(std::fabs(d) <= std::numeric_limits<F>::max())) throw DataError("number out of range");
    out = static_cast<F>(d);
  }
  static ScriptValue Value(const F& v) { return ScriptValue::Number(v); }
};

// Only true and false are accepted; 0 and 1 are not converted.
template <>
struct FieldCodec<bool> {
  static const char* Name() { return "bool"; }
  static void Read(bool& out, const Json& j, LoadContext&) {
    if (!j.is_boolean()) throw DataError("expected true or false, got " + j.dump());
    out = j.get<bool>();
  }
  static ScriptValue Value(const bool& v) { return ScriptValue::Bool(v); }
};

// Numbers are not turned into text, so 5 is refused where "5" is accepted.
template <>
struct FieldCodec<std::string> {
  static const char* Name() { return "string"; }
  static void Read(std::string& out, const Json& j, LoadContext&) {
    if (!j.is_string()) throw DataError("expected a string, got " + j.dump());
    out = j.get<std::string>();
  }
  static ScriptValue Value(const std::string& v) { return ScriptValue::Text(v); }
};

// Reads one part of a vector or colour. It needs no LoadContext, and its range error quotes the
// offending number.
inline float ReadNumber(const Json& j) {
  if (!j.is_number()) throw DataError("expected a number, got " + j.dump());
  double d = j.get<double>();
  if (!(std::fabs(d) <= std::numeric_limits<float>::max()))
    throw DataError("number out of range: " + j.dump());
  return static_cast<float>(d);
}

// Exactly three numbers are required; a shorter array is not padded with zeros. Scripts see the
// parts as one text separated by spaces.
template <>
struct FieldCodec<Vec3> {
  static const char* Name() { return "vector"; }
  static void Read(Vec3& out, const Json& j, LoadContext&) {
    if (!j.is_array() || j.size() != 3) throw DataError("expected [x, y, z], got " + j.dump());
    out = {ReadNumber(j[0]), ReadNumber(j[1]), ReadNumber(j[2])};
  }
  static ScriptValue Value(const Vec3& v) {
    return ScriptValue::Text(FormatFloat(v.x) + " " + FormatFloat(v.y) + " " + FormatFloat(v.z));
  }
};

// Works like the three-part vector, with exactly two numbers.
template <>
struct FieldCodec<Vec2> {
  static const char* Name() { return "vector2"; }
  static void Read(Vec2& out, const Json& j, LoadContext&) {
    if (!j.is_array() || j.size() != 2) throw DataError("expected [x, y], got " + j.dump());
    out = {ReadNumber(j[0]), ReadNumber(j[1])};
  }
  static ScriptValue Value(const Vec2& v) {
    return ScriptValue::Text(FormatFloat(v.x) + " " + FormatFloat(v.y));
  }
};

// Data gives a rotation as three Euler angles, although the field holds a quaternion. Scripts get
// angles computed back from it, which may differ from those written while describing the same
// rotation.
template <>
struct FieldCodec<Quat> {
  static const char* Name() { return "rotation"; }
  static void Read(Quat& out, const Json& j, LoadContext& ctx) {
    Vec3 e;
    FieldCodec<Vec3>::Read(e, j, ctx);
    out = Quat::Euler(e);
  }
  static ScriptValue Value(const Quat& q) { return FieldCodec<Vec3>::Value(q.EulerAngles()); }
};

Color ParseColor(const Json& j);  // [r, g, b(, a)] in 0..1 or "#rrggbb(aa)"

// Scripts always see four parts, including alpha when the data left it out.
template <>
struct FieldCodec<Color> {
  static const char* Name() { return "color"; }
  static void Read(Color& out, const Json& j, LoadContext&) { out = ParseColor(j); }
  static ScriptValue Value(const Color& c) {
    return ScriptValue::Text(FormatFloat(c.r) + " " + FormatFloat(c.g) + " " + FormatFloat(c.b) +
                             " " + FormatFloat(c.a));
  }
};

// References are written {"ref": "id"}; null leaves the field unset.
std::string RefId(const Json& j);

// An id must name an object known to the load context, while null clears the field. To a script
// the reference reads as the object's own active flag, so an object switched on under an inactive
// parent still reads true; an unset or dead reference reads as None.
template <>
struct FieldCodec<ObjectRef> {
  static const char* Name() { return "object"; }
  static void Read(ObjectRef& out, const Json& j, LoadContext& ctx) {
    if (j.is_null()) {
      out = nullptr;
      return;
    }
    out = ObjectRef(&ctx.Object(RefId(j)));
  }
  static ScriptValue Value(const ObjectRef& r) {
    GameObject* o = r.Get();
    return o ? ScriptValue::Bool(o->activeSelf()) : ScriptValue::None();
  }
};

template <>
struct FieldCodec<TransformRef> {
  static const char* Name() { return "transform"; }
  static void Read(TransformRef& out, const Json& j, LoadContext& ctx) {
    if (j.is_null()) {
      out = nullptr;
      return;
    }
    // A transform is referred to through its object, so the data form, the null rule and the
    // script value are those of an object reference.
    out = TransformRef(ObjectRef(&ctx.Object(RefId(j))));
  }
  static ScriptValue Value(const TransformRef& r) {
    return FieldCodec<ObjectRef>::Value(r.object());
  }
};

// Scripts see the template's path, not its contents.
template <>
struct FieldCodec<TemplateRef> {
  static const char* Name() { return "template"; }
  static void Read(TemplateRef& out, const Json& j, LoadContext& ctx);
  static ScriptValue Value(const TemplateRef& t) { return ScriptValue::Text(t.path()); }
};

// Scripts see the text from Describe, which can still be produced after the target has gone.
template <>
struct FieldCodec<Binding> {
  static const char* Name() { return "binding"; }
  static void Read(Binding& out, const Json& j, LoadContext& ctx);
  static ScriptValue Value(const Binding& b) { return ScriptValue::Text(b.Describe()); }
};

// A field's copy in a template's copy: values as they are, references to the template's own
// objects re-pointed at the copy's.
template <class F>
void CopyField(F& to, const F& from, const RefRemap&) {
  // Serves the types without an overload of their own. A new type that holds object references
  // needs one; with plain assignment its copy would go on pointing at the template's objects.
  to = from;
}
// Being non-template functions, these overloads win over the general one for exactly these types.
void CopyField(ObjectRef& to, const ObjectRef& from, const RefRemap& remap);
void CopyField(TransformRef& to, const TransformRef& from, const RefRemap& remap);
void CopyField(Binding& to, const Binding& from, const RefRemap& remap);

// The field kind of a type with a FieldCodec specialisation.
template <class F>
class CodecKind final : public FieldKind {
 public:
  const char* Name() const override { return FieldCodec<F>::Name(); }
  // The pointer must address an F, since the cast cannot check it; pairing field and kind
  // correctly is the caller's duty.
  void Read(void* field, const Json& j, LoadContext& ctx) const override {
    FieldCodec<F>::Read(*static_cast<F*>(field), j, ctx);
  }
  ScriptValue Value(const void* field) const override {
    return FieldCodec<F>::Value(*static_cast<const F*>(field));
  }
  void Copy(void* to, const void* from, const RefRemap& remap) const override {
    // The overload is picked at compile time from F, so references are remapped without any test
    // at run time.
    CopyField(*static_cast<F*>(to), *static_cast<const F*>(from), remap);
  }
};

// Defines FieldKindOf<T>::Get() (declared in the type's header) in one compiled unit.
#define FB_DEFINE_FIELD_KIND(...)                                \
  const ::fb::FieldKind& ::fb::FieldKindOf<__VA_ARGS__>::Get() { \
    static const ::fb::CodecKind<__VA_ARGS__> kind;              \
    return kind;                                                 \
  }
// Declares and defines it at once, for a type only one compiled unit registers (an enum).
#define FB_FIELD_KIND_HERE(...)                 \
  template <>                                   \
  struct FieldKindOf<__VA_ARGS__> {             \
    static const FieldKind& Get() {             \
      static const CodecKind<__VA_ARGS__> kind; \
      return kind;                              \
    }                                           \
  }

}  // namespace fb
