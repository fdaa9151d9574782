#include "platform/data/FieldCodec.h"

#include <cstdlib>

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
      return {hex(1), hex(3), hex(5), s.size() == 9 ? hex(7) : 1.0f};
    }
    throw DataError("bad colour '" + s + "' (use \"#rrggbb\" or [r, g, b, a])");
  }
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

Component* FindComponentForRef(const Json& j, LoadContext& ctx, bool (*isT)(const Component&),
                               const char* typeName) {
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
  const TypeInfo* t = nullptr;
  for (auto& ti : ComponentRegistry::Instance().types())
    if (ti->type.name() == std::string(typeName)) t = ti.get();
  throw DataError("object '" + RefId(j) + "' has no " + (t ? t->name : std::string("such")) +
                  " component");
}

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
  if (parsed->roots.size() != 1) throw DataError(path + ": a template has exactly one root");
  out = TemplateRef(parsed, path);
}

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
  out.arg = 0;
  if (j.contains("arg")) {
    if (!op->takesInt) throw DataError(typeName + "." + opName + " takes no argument");
    FieldCodec<int>::Read(out.arg, j["arg"], ctx);
  } else if (op->takesInt) {
    throw DataError(typeName + "." + opName + " takes an integer argument (\"arg\")");
  }
}

}  // namespace fb
