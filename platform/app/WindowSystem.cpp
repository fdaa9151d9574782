#include "platform/app/WindowSystem.h"

#include <chrono>
#include <functional>
#include <map>
#include <thread>
#include <vector>

#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screenshot.h"
#include "platform/render/UiPainter.h"
#include "platform/render/Window.h"

namespace fb {

struct WindowSystem::Impl {
  Engine* engine = nullptr;
  Window window;
  Renderer renderer;
  UiPainter painter;
  std::map<const Model*, MeshHandle> meshes;
  std::vector<WindowEvent> events;
  DrawList list;
  bool suspended = false;
  bool closeRequested = false;
  bool overlay = false;
  std::string screenshotPath;

  MeshHandle MeshFor(const Model* m) {
    if (!m) return {};
    auto it = meshes.find(m);
    if (it != meshes.end()) return it->second;
    MeshHandle h = renderer.UploadMesh(m->mesh);
    meshes[m] = h;
    return h;
  }

  void Collect(GameObject* o) {
    if (!o->activeInHierarchy()) return;
    for (auto& c : o->components()) {
      if (!c->isActiveAndEnabled()) continue;
      if (auto* mr = dynamic_cast<MeshRenderer*>(c.get())) {
        MeshHandle h = MeshFor(mr->model.model);
        if (!h.IsNull()) list.items.push_back({h, o->transform().localToWorldMatrix(), mr->color, {}});
      } else if (auto* l = dynamic_cast<Light*>(c.get())) {
        list.light.direction = o->transform().forward();
        list.light.color = l->color;
        list.light.ambient = l->ambient;
      } else if (auto* wv = dynamic_cast<WaterVolume*>(c.get())) {
        WaterLook& w = list.water;
        w.underwater = wv->underwater;
        w.surfaceY = wv->surfaceY;
        w.topColor = wv->topColor;
        w.horizonColor = wv->horizonColor;
        w.bottomColor = wv->bottomColor;
        w.deepTint = wv->deepTint;
        w.depthRange = wv->depthRange;
        w.fogDensity = wv->fogDensity;
        w.caustics = wv->caustics;
        w.shafts = wv->shafts;
      }
    }
    for (GameObject* ch : o->children()) Collect(ch);
  }

  void DrawScene() {
    list = DrawList{};
    list.water.time = static_cast<float>(engine->clock().unscaledTime);
    if (Camera* cam = Camera::Main()) {
      Transform& t = cam->transform();
      list.camera.position = t.position();
      list.camera.rotation = t.rotation();
      list.camera.fovY = cam->fieldOfView;
      list.camera.nearZ = cam->nearClipPlane;
      list.camera.farZ = cam->farClipPlane;
    }
    for (GameObject* r : engine->world().roots()) Collect(r);
    renderer.Render(list, window.Width(), window.Height());
  }
};

WindowSystem::WindowSystem() : impl_(std::make_unique<Impl>()) {}
WindowSystem::~WindowSystem() = default;

WindowSystem* WindowSystem::Install(Engine& engine, const WindowConfig& config, std::string& error) {
  std::unique_ptr<WindowSystem> ws(new WindowSystem());
  Impl& m = *ws->impl_;
  m.engine = &engine;
  if (!m.window.Open(config)) {
    error = m.window.Error();
    return nullptr;
  }
  if (!m.renderer.Init()) {
    error = m.renderer.Error();
    return nullptr;
  }
  if (!m.painter.Init(m.window, &m.renderer)) {
    error = m.painter.Error();
    return nullptr;
  }
  if (!m.painter.Error().empty()) engine.log().Write(LogLevel::Warning, "interface: " + m.painter.Error());
  return static_cast<WindowSystem*>(&engine.AddSystem(std::move(ws)));
}

double WindowSystem::Time() const { return impl_->window.Time(); }
bool WindowSystem::suspended() const { return impl_->suspended; }
bool WindowSystem::closeRequested() const { return impl_->closeRequested; }
bool WindowSystem::overlayVisible() const { return impl_->overlay; }
void WindowSystem::RequestScreenshot(const std::string& path) { impl_->screenshotPath = path; }
bool WindowSystem::screenshotPending() const { return !impl_->screenshotPath.empty(); }

void WindowSystem::FrameStart() {
  Impl& m = *impl_;
  m.events.clear();
  m.window.PollEvents(m.events);
  InputState& in = m.engine->input();
  for (const WindowEvent& e : m.events) {
    switch (e.type) {
      case WindowEvent::Type::KeyDown:
        if (e.key == "F11") m.window.ToggleFullscreen();
        else if (e.key == "F1") m.overlay = !m.overlay;
        else if (!(m.overlay && m.painter.WantsKeyboard())) in.SetKey(e.key, true);
        break;
      case WindowEvent::Type::KeyUp: in.SetKey(e.key, false); break;
      case WindowEvent::Type::PointerDown:
      case WindowEvent::Type::PointerUp:
      case WindowEvent::Type::PointerMove: {
        Vec2 canvas = m.painter.WindowToCanvas({e.x, e.y});
        in.SetPointer(canvas);
        break;
      }
      case WindowEvent::Type::GamepadAxis: in.SetAxisSource("gamepad", e.key, e.value); break;
      case WindowEvent::Type::FocusLost:
        m.suspended = true;
        in.ReleaseAll();
        break;
      case WindowEvent::Type::FocusGained: m.suspended = false; break;
      case WindowEvent::Type::Quit:
        m.closeRequested = true;
        Application::Quit();
        break;
      case WindowEvent::Type::Resize: break;
    }
  }
}

bool WindowSystem::WaitWhileSuspended() {
  FrameStart();
  if (impl_->suspended) std::this_thread::sleep_for(std::chrono::milliseconds(30));
  return !impl_->suspended;
}

void WindowSystem::Present() {
  Impl& m = *impl_;
  m.DrawScene();
  m.painter.BeginFrame({1280, 720}, 0.5f);
  m.painter.EndFrame();
  if (!m.screenshotPath.empty()) {
    std::string path = m.screenshotPath, err;
    m.screenshotPath.clear();
    PixelImage img = Screenshot::Capture(m.window.Width(), m.window.Height());
    if (Screenshot::SavePng(img, path, &err))
      m.engine->log().Write(LogLevel::Info, "screenshot saved: " + path);
    else
      m.engine->log().Write(LogLevel::Error, "screenshot failed: " + err);
  }
  m.window.Present();
}

}  // namespace fb
