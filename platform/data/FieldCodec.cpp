/*
 * Reads, shows and copies the field types that need more than a plain JSON value: colours,
 * references, templates, bindings, lists and records. Names and ids in the data are resolved
 * through the LoadContext and the ComponentRegistry while reading, and bad input throws DataError.
 * Lists and records delegate to the kinds of their elements or members and put the entry number or
 * member name before a nested error. Copying re-points references through a RefRemap, so a
 * template's copy refers to its own objects.
 */
#include "platform/data/FieldCodec.h"

#include <cstdlib>
#include <memory>

#include "platform/data/ComponentRegistry.h"
#include "platform/data/ObjectSpec.h"

namespace fb {

Color ParseColor(const Json& j) {
  if (j.is_string()) {
    std::string s = j.get<std::string>();
    if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
      auto hex = [&](size_t i) {
        char buf[3] = {s[i], s[i + 1], 0};
        char* end = nullptr;
        long v = std::strtol(buf, &end, 16);
        if (end != buf + 2) throw DataError("bad colour '" + s + "'");
        return static_cast<float>(v) / 255.0f;
      };
      // Each pair of digits becomes a fraction of 255: "#ff8000" gives red 1, green 128/255 (about
      // 0.502), blue 0 and, with no fourth pair, alpha 1.
      return {hex(1), hex(3), hex(5), s.size() == 9 ? hex(7) : 1.0f};
    }
    throw DataError("bad colour '" + s + "' (use \"#rrggbb\" or [r, g, b, a])");
  }
  // Array entries are taken as they stand, without division by 255; a missing fourth entry means
  // alpha 1.
  if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
    Color c{ReadNumber(j[0]), ReadNumber(j[1]), ReadNumber(j[2]),
            j.size() == 4 ? ReadNumber(j[3]) : 1.0f};
    return c;
  }
  throw DataError("expected a colour, got " + j.dump());
}

std::string RefId(const Json& j) {
  if (j.is_object() && j.contains("ref") && j["ref"].is_string())
    return j["ref"].get<std::string>();
  throw DataError("expected a reference {\"ref\": \"id\"}, got " + j.dump());
}

namespace {
// A component of the referenced object: the first one of the wanted type, or the one with
// "component": id.
Component* FindComponentForRef(const Json& j, LoadContext& ctx, bool (*isT)(const Component&),
                               const std::type_info& wanted) {
  // A component id is used only when there is no "ref" key. With "ref" present, the first
  // component of the wanted type on that object is taken.
  if (j.is_object() && j.contains("component") && j["component"].is_string() &&
      !j.contains("ref")) {
    Component& c = ctx.ComponentById(j["component"].get<std::string>());
    if (!isT(c))
      throw DataError("component '" + j["component"].get<std::string>() + "' has the wrong type");
    return &c;
  }
  GameObject& o = ctx.Object(RefId(j));
  for (auto& c : o.components())
    if (isT(*c)) return c.get();
  // The registry lookup serves the message only; an unregistered type reads as "such".
  const TypeInfo* t = ComponentRegistry::Instance().Find(wanted);
  throw DataError("object '" + RefId(j) + "' has no " + (t ? t->name : std::string("such")) +
                  " component");
}
}  // namespace

void FieldCodec<TemplateRef>::Read(TemplateRef& out, const Json& j, LoadContext& ctx) {
  if (j.is_null()) {
    out = {};
    return;
  }
  std::string path;
  if (j.is_string())
    path = j.get<std::string>();
  else if (j.is_object() && j.contains("template") && j["template"].is_string())
    path = j["template"].get<std::string>();
  else
    throw DataError("expected a template {\"template\": \"templates/file.json\"}, got " + j.dump());
  auto parsed = ctx.Template(path);
  // Checked while the field is being read, so a template with no root or with two is refused
  // before the reference is stored.
  if (parsed->roots.size() != 1) throw DataError(path + ": a template has exactly one root");
  out = TemplateRef(parsed, path);
}

// Resolves the type and operation names to registry entries once, at load, so that Invoke needs no
// lookup by name. A misspelled name or a target lacking the component therefore fails here and not
// when the binding is first used.
void FieldCodec<Binding>::Read(Binding& out, const Json& j, LoadContext& ctx) {
  if (!j.is_object()) throw DataError("expected a binding {target, component, operation, arg}");
  for (const char* k : {"target", "component", "operation"})
    if (!j.contains(k) || !j[k].is_string())
      throw DataError(std::string("binding needs a \"") + k + "\" string");
  std::string typeName = j["component"].get<std::string>();
  std::string opName = j["operation"].get<std::string>();
  const TypeInfo* t = ComponentRegistry::Instance().Find(typeName);
  if (!t) throw DataError("unknown component '" + typeName + "' in binding");
  const OperationInfo* op = t->Operation(opName);
  if (!op) throw DataError("unknown operation '" + typeName + "." + opName + "'");
  GameObject& target = ctx.Object(j["target"].get<std::string>());
  bool found = false;
  for (auto& c : target.components()) found = found || t->isInstance(*c);
  if (!found)
    throw DataError("binding target '" + j["target"].get<std::string>() + "' has no " + typeName);
  out.target = ObjectRef(&target);
  out.type = t;
  out.operation = op;
  // Cleared first, so an operation without an argument does not keep a number from an earlier
  // read.
  out.arg = 0;
  if (j.contains("arg")) {
    // The argument and the operation must agree both ways: one given but not taken is an error,
    // and so is one taken but not given.
    if (!op->takesInt) throw DataError(typeName + "." + opName + " takes no argument");
    FieldCodec<int>::Read(out.arg, j["arg"], ctx);
  } else if (op->takesInt) {
    throw DataError(typeName + "." + opName + " takes an integer argument (\"arg\")");
  }
}

// A reference to an object within the template becomes a reference to that object's copy: if the
// root points at its child, the copied root points at the copied child. A reference the remap does
// not know is kept as it is, and generation 0 marks an unset handle, which is not looked up.
void CopyField(ObjectRef& to, const ObjectRef& from, const RefRemap& remap) {
  GameObject* mine = from.id().gen ? remap.Object(from.id()) : nullptr;
  to = mine ? ObjectRef(mine) : from;
}

void CopyField(TransformRef& to, const TransformRef& from, const RefRemap& remap) {
  ObjectRef o;
  CopyField(o, from.object(), remap);
  to = TransformRef(o);
}

void CopyField(Binding& to, const Binding& from, const RefRemap& remap) {
  // Type, operation and argument are shared with the source; only the target is then replaced.
  to = from;
  CopyField(to.target, from.target, remap);
}

// --- component references -------------------------------------------------------------------

const char* ComponentRefKind::Name() const {
  return "component";
}

void ComponentRefKind::Read(void* field, const Json& j, LoadContext& ctx) const {
  set_(field, j.is_null() ? nullptr : FindComponentForRef(j, ctx, is_, type_));
}

ScriptValue ComponentRefKind::Value(const void* field) const {
  Component* c = get_(field);
  return c ? c->Value() : ScriptValue::None();
}

// Follows the same rule as object references: a component inside the template maps to its
// counterpart, while null or an outside component is kept.
void ComponentRefKind::Copy(void* to, const void* from, const RefRemap& remap) const {
  Component* c = get_(from);
  Component* mine = c ? remap.ComponentAt(c->id()) : nullptr;
  set_(to, mine ? mine : c);
}

// --- lists ----------------------------------------------------------------------------------

const char* ListKind::Name() const {
  return "list";
}

void ListKind::Read(void* field, const Json& j, LoadContext& ctx) const {
  if (!j.is_array()) throw DataError("expected a list, got " + j.dump());
  // Entries are read into a temporary list that is freed by its own deleter on every way out. The
  // field is swapped in only after the last entry succeeds, so a bad entry leaves the old list
  // untouched.
  std::unique_ptr<void, void (*)(void*)> items(ops_.make(), ops_.free);
  ops_.resize(items.get(), j.size());
  for (size_t i = 0; i < j.size(); ++i) {
    try {
      element_.Read(ops_.at(items.get(), i), j[i], ctx);
    } catch (const DataError& e) {
      throw DataError("entry " + std::to_string(i) + ": " + e.what());
    }
  }
  ops_.swap(field, items.get());
}

ScriptValue ListKind::Value(const void* field) const {
  // Scripts see a list as its length, so three entries read as 3.
  return ScriptValue::Number(double(ops_.size(field)));
}

void ListKind::Copy(void* to, const void* from, const RefRemap& remap) const {
  size_t n = ops_.size(from);
  // The destination must have its final size before ops_.at can give out element addresses in it.
  ops_.resize(to, n);
  for (size_t i = 0; i < n; ++i)
    element_.Copy(ops_.at(to, i), ops_.at(const_cast<void*>(from), i), remap);
}

// --- records --------------------------------------------------------------------------------

const char* RecordKind::Name() const {
  return "record";
}

void RecordKind::Read(void* field, const Json& j, LoadContext& ctx) const {
  if (!j.is_object()) throw DataError("expected an object, got " + j.dump());
  // Unknown keys are looked for before missing ones, so a misspelled member is reported by the
  // name written in the data.
  for (auto it = j.begin(); it != j.end(); ++it) {
    bool known = false;
    for (const Member& m : members_) known = known || m.name == it.key();
    if (!known) throw DataError("unknown key '" + it.key() + "'");
  }
  // Every member is required. As with lists, a temporary takes the values, and the field is
  // replaced only when all of them have been read.
  std::unique_ptr<void, void (*)(void*)> record(ops_.make(), ops_.free);
  for (const Member& m : members_) {
    if (!j.contains(m.name)) throw DataError("needs \"" + m.name + "\"");
    try {
      m.kind->Read(m.at(record.get()), j.at(m.name), ctx);
    } catch (const DataError& e) {
      throw DataError(m.name + ": " + e.what());
    }
  }
  ops_.move(field, record.get());
}

// A record has no single value to show, so scripts get None.
ScriptValue RecordKind::Value(const void*) const {
  return ScriptValue::None();
}

void RecordKind::Copy(void* to, const void* from, const RefRemap& remap) const {
  for (const Member& m : members_) m.kind->Copy(m.at(to), m.at(const_cast<void*>(from)), remap);
}

}  // namespace fb

// These stand outside the namespace because the macro writes fully qualified names. Each type may
// be defined in one source file only, since a second definition would clash at link time.
FB_DEFINE_FIELD_KIND(int)
FB_DEFINE_FIELD_KIND(float)
FB_DEFINE_FIELD_KIND(double)
FB_DEFINE_FIELD_KIND(bool)
FB_DEFINE_FIELD_KIND(std::string)
FB_DEFINE_FIELD_KIND(fb::Vec2)
FB_DEFINE_FIELD_KIND(fb::Vec3)
FB_DEFINE_FIELD_KIND(fb::Quat)
FB_DEFINE_FIELD_KIND(fb::Color)
FB_DEFINE_FIELD_KIND(fb::ObjectRef)
FB_DEFINE_FIELD_KIND(fb::TransformRef)
FB_DEFINE_FIELD_KIND(fb::TemplateRef)
FB_DEFINE_FIELD_KIND(fb::Binding)
