// Registration of the components that put the 3D scene on screen. They hold data only; the window
// build's render system draws them, and headless runs load and keep them the same way.
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/SceneLoader.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"

namespace fb {

// Scene data holds a model as a plain string. Read keeps that name and looks the model up through
// the cache, while Value hands back the name alone, so a ref can be written out and read in again
// without its pointer.
template <>
struct FieldCodec<ModelRef> {
  static const char* Name() { return "model"; }
  static void Read(ModelRef& out, const Json& j, LoadContext&) {
    if (!j.is_string()) throw DataError("expected a model name like \"models/shark.json\"");
    // With no engine running, names resolve against a "content" folder relative to the working
    // directory.
    Engine* e = Engine::Current();
    std::filesystem::path content = e ? e->options().contentDir : std::filesystem::path("content");
    out.name = j.get<std::string>();
    // The ref stores the address of the cache's object and owns nothing, so it depends on that
    // entry staying in place.
    out.model = &ModelCache::Instance().Get(content, out.name);
  }
  static ScriptValue Value(const ModelRef& m) { return ScriptValue::Text(m.name); }
};

FB_COMPONENT(Camera) {
  type.Field("fieldOfView", &Camera::fieldOfView);
  type.Field("nearClipPlane", &Camera::nearClipPlane);
  type.Field("farClipPlane", &Camera::farClipPlane);
}

FB_COMPONENT(MeshRenderer) {
  type.Field("model", &MeshRenderer::model);
  type.Field("color", &MeshRenderer::color);
}

FB_COMPONENT(Light) {
  type.Field("color", &Light::color);
  type.Field("ambient", &Light::ambient);
}

FB_COMPONENT(WaterVolume) {
  type.Field("underwater", &WaterVolume::underwater);
  type.Field("surfaceY", &WaterVolume::surfaceY);
  type.Field("topColor", &WaterVolume::topColor);
  type.Field("horizonColor", &WaterVolume::horizonColor);
  type.Field("bottomColor", &WaterVolume::bottomColor);
  type.Field("deepTint", &WaterVolume::deepTint);
  type.Field("depthRange", &WaterVolume::depthRange);
  type.Field("fogDensity", &WaterVolume::fogDensity);
  type.Field("caustics", &WaterVolume::caustics);
  type.Field("shafts", &WaterVolume::shafts);
}

// Depth-first search in root order for the first enabled camera; null without a world or a match.
// A camera on a child of the first root wins over one on the second root itself.
Camera* Camera::Main() {
  World* w = World::Current();
  if (!w) return nullptr;
  std::function<Camera*(GameObject*)> walk = [&](GameObject* o) -> Camera* {
    // Stops the whole branch here, so children of an inactive object are not visited.
    if (!o->activeInHierarchy()) return nullptr;
    // An object's own components come before its children's.
    for (auto& c : o->components())
      if (auto* cam = dynamic_cast<Camera*>(c.get()); cam && cam->enabled()) return cam;
    for (GameObject* ch : o->children())
      if (Camera* cam = walk(ch)) return cam;
    return nullptr;
  };
  for (GameObject* r : w->roots())
    if (Camera* cam = walk(r)) return cam;
  return nullptr;
}

}  // namespace fb
