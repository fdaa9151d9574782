/*
 * Runs the window build's two ends of a frame. FrameStart polls window events and routes them to
 * reserved keys, game input, the interface or the suspend state; Present draws the scene, then the
 * interface, then the developer panels, and swaps. Both work on one Impl, whose draw list carries
 * the camera from the scene pass to the interface pass. Install must succeed in opening the
 * window, renderer and painter, in that order, before the engine receives the system. The measured
 * cost of each frame feeds the render scale used by later ones.
 */
#include "platform/app/WindowSystem.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <thread>
#include <vector>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Application.h"
#include "platform/core/DeveloperMenu.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneQuery.h"
#include "platform/core/Screen.h"
#include "platform/data/TypeInfo.h"
#include "platform/input/InputState.h"
#include "platform/mesh/MeshRenderer.h"
#include "platform/mesh/ModelCache.h"
#include "platform/mesh/ModelLibrary.h"
#include "platform/particles/ParticleWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/RenderScale.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screenshot.h"
#include "platform/render/UiPainter.h"
#include "platform/render/WaterVolume.h"
#include "platform/render/Window.h"
#include "platform/runtime/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiSystem.h"

namespace fb {

struct WindowSystem::Impl {
  Engine* engine = nullptr;
  // Declared before the renderer and painter, so it is destroyed after them; the painter is
  // initialised with both.
  Window window;
  Renderer renderer;
  UiPainter painter;
  // Filled on first use by MeshFor and keyed by model address, so objects sharing a model share
  // one upload.
  std::map<const Model*, MeshHandle> meshes;
  std::vector<WindowEvent> events;
  DrawList list;
  RenderScale scale;
  WindowSystem::RenderTotals totals;
  bool suspended = false;
  bool closeRequested = false;
  bool overlay = false;
  bool playerInput = true;
  bool controls = false;
  std::string controller = "keyboard";
  // Empty means no screenshot is waiting; Present clears it before saving.
  std::string screenshotPath;

  ObjectRef selected;

  // The last few seconds of phase timings (a ring, oldest at `historyNext`), for the graph.
  static constexpr size_t kHistory = 240;
  // A flat array with kPhaseCount consecutive floats a frame. It starts at zero, so frames not yet
  // recorded draw as empty bars.
  std::vector<float> history = std::vector<float>(kHistory * kPhaseCount, 0.0f);
  size_t historyNext = 0;

  // Overwrites the oldest frame, then steps on with wrap-around: after slot 239 comes slot 0. The
  // slot at historyNext is therefore the oldest again once this returns.
  void RecordFrame() {
    const FrameProfile& p = engine->profile();
    for (size_t i = 0; i < size_t(kPhaseCount); ++i)
      history[historyNext * kPhaseCount + i] = float(p.ms[i]);
    historyNext = (historyNext + 1) % kHistory;
  }

  void DrawFrameGraph() {
    // One colour a phase, the same in the legend and the bars.
    static const std::vector<Color> kColors = {
        {0.80f, 0.80f, 0.85f}, {0.60f, 0.62f, 0.68f}, {0.95f, 0.80f, 0.30f}, {0.95f, 0.55f, 0.25f},
        {0.45f, 0.90f, 0.45f}, {0.75f, 0.55f, 0.95f}, {0.95f, 0.55f, 0.75f}, {0.20f, 0.85f, 0.75f},
        {0.85f, 0.70f, 0.50f}, {0.35f, 0.60f, 0.95f}};
    std::vector<float> ordered(history.size());
    float worst = 0;
    // Unrolls the ring so the graph runs from oldest to newest. With historyNext at 5, bar 0 reads
    // slot 5 and bar 239 reads slot 4. The same pass finds the longest frame total for the scale.
    for (size_t b = 0; b < kHistory; ++b) {
      size_t from = (historyNext + b) % kHistory;
      float sum = 0;
      for (size_t l = 0; l < size_t(kPhaseCount); ++l)
        sum += ordered[b * kPhaseCount + l] = history[from * kPhaseCount + l];
      worst = std::max(worst, sum);
    }
    // Twice the 60 Hz budget, so the line sits halfway; taller when frames run longer, up to four
    // budgets, so one hitch (a scene load) does not flatten the rest: it is cut at the top.
    constexpr float kBudget = 1000.0f / 60.0f;
    // Rounds the worst frame up to whole budgets before clamping: 20 ms gives two budgets (33.3
    // ms), 40 ms gives three (50 ms), and 500 ms is held at four (66.7 ms). An empty history gives
    // two, so the height is never zero.
    float top = std::clamp(std::ceil(worst / kBudget) * kBudget, 2 * kBudget, 4 * kBudget);
    painter.OverlayText("last " + std::to_string(kHistory) + " frames, 0 to " +
                        std::to_string(int(top + 0.5f)) + " ms; the line is 16.7 ms (60 Hz)");
    painter.OverlayStackedGraph(ordered, kPhaseCount, kColors, top, kBudget, {360, 110});
    const FrameProfile& p = engine->profile();
    // Colours are looked up by phase value here and handed to the graph in the same order, so a
    // new phase needs its own entry in kColors at the matching position.
    for (Phase ph : kPhases) {
      char buf[64];
      std::snprintf(buf, sizeof buf, "%-11s %7.3f ms", PhaseName(ph), p[ph]);
      painter.OverlayText(buf, kColors[size_t(ph)]);
    }
  }

  // A reload that found bad data: shown whether or not the overlay is open, until a good one.
  void DrawReloadErrors() {
    const auto& errors = engine->reloadErrors();
    if (errors.empty()) return;
    if (painter.OverlayWindow("Reload failed", {870, 100}, {400, 300})) {
      painter.OverlayText("The scene that was playing stays (" + engine->sceneFile() + "). Errors:",
                          {1.0f, 0.85f, 0.4f});
      for (const std::string& e : errors) painter.OverlayText(e, {1.0f, 0.45f, 0.4f});
      painter.OverlayText("Fix the file: the scene reloads when it is saved (or press F5).");
    }
    // Called whether or not OverlayWindow returned true; every window in this file pairs its begin
    // and end this way.
    painter.OverlayWindowEnd();
  }

  // F1: the object tree, the live fields of the selected object's components, the phase timings.
  void DrawOverlay() {
    painter.Overlay([&] {
      // Comes before the overlay check because Present also calls DrawOverlay when only reload
      // errors need showing.
      DrawReloadErrors();
      if (!overlay) return;
      if (painter.OverlayWindow("Frame", {10, 10})) {
        const FrameProfile& p = engine->profile();
        double total = 0;
        for (double v : p.ms) total += v;
        auto ms = [](double v) {
          char buf[32];
          std::snprintf(buf, sizeof buf, "%.3f ms", v);
          return std::string(buf);
        };
        painter.OverlayText("frame " + std::to_string(engine->clock().frameCount) + "   " +
                            ms(total) + "   fixed steps " + std::to_string(p.fixedSteps));
        DrawFrameGraph();
        const RenderStats& rs = renderer.Stats();
        painter.OverlayText("drawn " + std::to_string(rs.drawn) + " of " +
                            std::to_string(rs.items) + ", " + std::to_string(rs.drawCalls) +
                            " draw calls, view " + std::to_string(rs.width) + "x" +
                            std::to_string(rs.height) + ", reach " +
                            std::to_string(int(std::lround(scale.reach() * 100))) + "%");
      }
      painter.OverlayWindowEnd();
      const auto& entries = DeveloperMenu::Entries();
      if (!entries.empty() && painter.OverlayWindow("Debug", {770, 10}, {260, 220})) {
        // Starts one past the last index, which stands for no button pressed. Press is called with
        // it after the loop has finished, so an action that changes the menu cannot disturb the
        // iteration over the entries.
        size_t pressed = entries.size();
        for (size_t i = 0; i < entries.size(); ++i)
          if (painter.OverlayButton((entries[i].label + "##" + std::to_string(i)).c_str()))
            pressed = i;
        painter.OverlayWindowEnd();
        DeveloperMenu::Press(pressed);
      } else if (!entries.empty()) {
        painter.OverlayWindowEnd();
      }
      if (painter.OverlayWindow("Objects", {10, 410}, {300, 300})) {
        // A std::function because the lambda calls itself for the children. Each level indents by
        // two spaces, and the object's index is added to the label so that siblings with equal
        // names still get different labels.
        std::function<void(GameObject*, int)> row = [&](GameObject* o, int depth) {
          std::string label = std::string(size_t(depth) * 2, ' ') +
                              (o->activeSelf() ? "" : "(off) ") + o->name() + "##" +
                              std::to_string(o->id().index);
          if (painter.OverlayButton(label.c_str())) selected = ObjectRef(o);
          for (GameObject* c : o->children()) row(c, depth + 1);
        };
        // Drawn before the inspector, so a click on a row shows that object's fields in the same
        // frame.
        for (GameObject* r : SceneRoots(engine->world())) row(r, 0);
      }
      painter.OverlayWindowEnd();
      // Resolved again each frame instead of keeping a raw pointer; when the reference yields
      // nothing, the inspector is skipped.
      if (GameObject* o = selected.Get()) {
        if (painter.OverlayWindow("Inspector", {330, 410}, {420, 300})) {
          painter.OverlayText(o->path() + (o->tag() != "Untagged" ? "  [" + o->tag() + "]" : ""));
          Vec3 pos = o->transform().position();
          painter.OverlayText("position " + FormatFloat(pos.x) + " " + FormatFloat(pos.y) + " " +
                              FormatFloat(pos.z));
          // Edits a local copy and calls SetActive only when the checkbox reports a change. This
          // is the object's own flag, so it can be on while an inactive parent still keeps the
          // object out of the scene.
          bool active = o->activeSelf();
          if (painter.OverlayCheckbox("active", &active)) o->SetActive(active);
          for (auto& c : o->components()) {
            painter.OverlayText("- " + c->TypeName() + (c->enabled() ? "" : " (disabled)"));
            // A component without type information is listed by name only, since its fields cannot
            // be enumerated.
            if (!c->type()) continue;
            for (auto& f : c->type()->fields)
              painter.OverlayText("    " + f.name + " = " + f.value(*c).ToString());
            for (auto& f : c->type()->classFields)
              painter.OverlayText("    " + f.name + " (class) = " + f.value().ToString());
          }
        }
        painter.OverlayWindowEnd();
      }
    });
  }

  // The player's volume, over the game's own sound switch.
  float Volume() {
    // Without an audio system the volume reads as full, and StepVolume and the slider change
    // nothing.
    AudioSystem* a = engine->system<AudioSystem>();
    return a ? a->backend().MasterVolume() : 1.0f;
  }
  void StepVolume(float step) {
    // Rounding to tenths stops float error from building up over repeated steps and brings a
    // slider value back to the grid: 0.52 plus 0.1 becomes 0.6. At full volume the step asks for
    // 1.1, which the backend's default setter clamps to 1.
    if (AudioSystem* a = engine->system<AudioSystem>())
      a->backend().SetMasterVolume(std::round((Volume() + step) * 10) / 10);
  }

  // F2: every way to play, for a player who has not found them yet.
  void DrawControls() {
    static const char* const kLines[] = {
        "Keyboard",
        "  Arrow keys or W A S D    steer; in menus, move the focus",
        "  Return or Space    press the focused button",
        "  Left Control    bite    Left Shift    boost    R    roar",
        "  P    pause and resume    Escape    back: the quit dialog",
        "  T    +300 s offer (50 cash)    C    +20 cash video offer",
        "  - and =    sound volume down and up",
        "  F2    these controls    F11    fullscreen    F1    developer overlay",
        "Mouse",
        "  Click the buttons on screen",
        "Gamepad",
        "  Left stick or d-pad    steer; in menus, move the focus    A    press",
        "  X or left trigger    bite    shoulder or right trigger    boost",
        "  Y    roar    Start    pause    B    back    Back (View)    these controls",
        "  Left stick click    +300 s offer    Right stick click    +20 cash video offer",
        "Touch",
        "  Tap the buttons; drag the on-screen joystick while another finger bites",
        "  ? shows these controls; QUIT in the main menu, II in play for the pause menu",
    };
    painter.Overlay([&] {
      // Read by players, not developers: as large as the interface at any window size.
      float w = float(window.Width()), s = std::max(1.0f, painter.Scale());
      // Half of the 600-unit width is taken from the window's middle to centre the panel. At width
      // 1280 and scale 1 it spans 340 to 940.
      if (painter.OverlayWindow("Controls", {w / 2 - 300 * s, 60 * s}, {600 * s, 410 * s}, s)) {
        for (const char* line : kLines) painter.OverlayText(line);
        float volume = Volume();
        if (painter.OverlaySlider("volume", &volume, 0, 1))
          if (AudioSystem* a = engine->system<AudioSystem>()) a->backend().SetMasterVolume(volume);
      }
      painter.OverlayWindowEnd();
    });
  }

  // Returns the GPU mesh for a model, uploading it the first time it is asked for. A null model
  // gives a null handle, which Collect leaves out of the draw list.
  MeshHandle MeshFor(const Model* m) {
    if (!m) return {};
    auto it = meshes.find(m);
    if (it != meshes.end()) return it->second;
    // The GPU keeps the triangles from here; the cache lets its own copy go unless a collider
    // reads it, and builds it again should another renderer need it.
    ModelCache& cache = ModelCache::Instance();
    MeshHandle h = renderer.UploadMesh(cache.Triangles(m, false));
    // Only a successful upload is reported to the cache, because that is what allows it to drop
    // its own triangles.
    if (!h.IsNull()) cache.Uploaded(m);
    // A null handle is remembered too, so a model whose upload failed is not tried again every
    // frame.
    meshes[m] = h;
    return h;
  }

  // Walks the tree parent first and adds what each active object contributes to the draw list. An
  // inactive object ends the walk for its whole subtree. Meshes accumulate, but the list has one
  // light and one water look, so with several active the last one visited wins.
  void Collect(GameObject* o) {
    if (!o->activeInHierarchy()) return;
    for (auto& c : o->components()) {
      if (!c->isActiveAndEnabled()) continue;
      if (auto* mr = dynamic_cast<MeshRenderer*>(c.get())) {
        MeshHandle h = MeshFor(mr->model.model);
        if (!h.IsNull())
          list.items.push_back({h, o->transform().localToWorldMatrix(), mr->color, {}});
      } else if (auto* l = dynamic_cast<Light*>(c.get())) {
        list.light.direction = o->transform().forward();
        list.light.color = l->color;
        list.light.ambient = l->ambient;
      } else if (auto* wv = dynamic_cast<WaterVolume*>(c.get())) {
        // Copied field by field so that the time DrawScene stored in the same struct before the
        // walk survives.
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

  // Kept between frames so that clearing it can reuse the storage.
  std::vector<UiDrawItem> uiItems;

  static Color Mul(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

  // The interface over the scene: each canvas fitted whole into the window and centred, by the
  // same mapping pointers go through, so what is drawn is where it is touched.
  void DrawInterface(const UiCamera* cam) {
    UiSystem* ui = engine->system<UiSystem>();
    if (!ui) return;
    uiItems.clear();
    ui->CollectDraw(uiItems, cam);
    const float painterScale = painter.Scale();
    // Written as a negated comparison so that NaN is rejected along with zero and negative values;
    // the scale is divided by below.
    if (!(painterScale > 0)) return;
    // The painter's canvas size times its scale gives window pixels, the space in which the Canvas
    // mapping works.
    const Vec2 window = painter.CanvasSize() * painterScale;
    for (const UiDrawItem& it : uiItems) {
      // Converts canvas units to painter units, going through pixels. In a 1920x1080 window with a
      // painter scale of 1.5, a canvas with a 1920x1080 reference has window scale 1, so the
      // result is 0.667: a 300-unit panel becomes 200 painter units, which is 300 pixels again.
      float scale = Canvas::WindowScale(window, it.referenceResolution) / painterScale;
      if (!(scale > 0)) continue;
      Vec2 at = Canvas::CanvasToWindow({it.rect.x, it.rect.y}, window, it.referenceResolution) *
                (1.0f / painterScale);
      UiRect r{at.x, at.y, it.rect.width * scale, it.rect.height * scale};
      switch (it.kind) {
        case UiDrawKind::Panel:
          painter.FillRect(r, Mul(it.color, it.tint), 6 * scale);
          break;
        case UiDrawKind::Image: {
          // Without a fill method the stored fill amount is ignored and the image is drawn whole.
          // Rounded corners apply only to a full image; a partial fill goes through Image, which
          // is not given the radius.
          float fill = it.fillMethod == FillMethod::None ? 1.0f : it.fillAmount;
          if (fill >= 1.0f && it.cornerRadius > 0)
            painter.FillRect(r, Mul(it.color, it.tint), it.cornerRadius * scale);
          else
            painter.Image(r, Mul(it.color, it.tint), fill);
          break;
        }
        case UiDrawKind::Bar:
          // The background goes first, at full width, so the filled part covers it from above.
          painter.FillRect(r, it.backColor, 4 * scale);
          painter.Image(r, it.color, it.fillAmount);
          break;
        case UiDrawKind::Text: {
          TextStyle style;
          // A size of zero or less falls back to 24 canvas units before scaling.
          style.size = static_cast<float>(it.fontSize > 0 ? it.fontSize : 24) * scale;
          style.color = it.color;
          style.bold = it.bold;
          style.wrap = true;
          // The alignment value counts through a three-by-three grid row by row: the remainder by
          // three picks the column and the quotient the row. For example, 5 gives column 2 and row
          // 1, so right and middle.
          int a = static_cast<int>(it.alignment);
          style.align =
              a % 3 == 0 ? TextAlign::Left : (a % 3 == 1 ? TextAlign::Center : TextAlign::Right);
          style.valign =
              a / 3 == 0 ? TextVAlign::Top : (a / 3 == 1 ? TextVAlign::Middle : TextVAlign::Bottom);
          painter.Text(r, it.text, style);
          break;
        }
      }
    }
  }

  // Rebuilds the draw list from nothing each frame, renders it and adds the renderer's statistics
  // to the running totals. Present reads list.camera afterwards, so this has to run before the
  // interface is drawn.
  void DrawScene() {
    list = DrawList{};
    list.water.time = static_cast<float>(engine->clock().unscaledTime);
    // With no main camera the list keeps its default camera values, and the scene is still
    // rendered.
    if (Camera* cam = Camera::Main()) {
      Transform& t = cam->transform();
      list.camera.position = t.position();
      list.camera.rotation = t.rotation();
      list.camera.fovY = cam->fieldOfView;
      list.camera.nearZ = cam->nearClipPlane;
      list.camera.farZ = cam->farClipPlane;
    }
    for (GameObject* r : SceneRoots(engine->world())) Collect(r);
    if (ParticleWorld* particles = engine->system<ParticleWorld>())
      particles->CollectDraw(list.particles);
    Screen::SetSize(window.Width(), window.Height());
    renderer.Render(list, window.Width(), window.Height(), scale.value(), scale.reach());
    const RenderStats& rs = renderer.Stats();
    totals.frames++;
    totals.drawCalls += rs.drawCalls;
    totals.triangles += rs.triangles;
    totals.stateChanges += rs.stateChanges;
  }
};

WindowSystem::WindowSystem() : impl_(std::make_unique<Impl>()) {}
WindowSystem::~WindowSystem() = default;

// Each early return destroys the partly built system through the unique_ptr, so a failed start
// leaves nothing registered with the engine. On success the engine takes ownership and the
// returned pointer is only a borrowed one.
WindowSystem* WindowSystem::Install(Engine& engine, const WindowConfig& config,
                                    std::string& error) {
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
  // Init succeeded, so a message left here describes a problem the interface can run with; it is
  // logged and does not stop the start.
  if (!m.painter.Error().empty())
    engine.log().Write(LogLevel::Warning, "interface: " + m.painter.Error());
  // "auto" (the default) or a fraction of the window, from 0.25 to 1.
  const std::string scale = engine.settings().GetText("renderScale", "auto");
  m.scale = RenderScale::FromSetting(scale);
  // Adaptive scaling is expected for an empty value or "auto". Any other text that ends up
  // adaptive was not understood as a number, for example "half", so the log says so.
  if (m.scale.adaptive() && !scale.empty() && scale != "auto")
    engine.log().Write(LogLevel::Warning,
                       "settings: renderScale \"" + scale +
                           "\" is neither \"auto\" nor a number; the view adapts");
  return static_cast<WindowSystem*>(&engine.AddSystem(std::move(ws)));
}

double WindowSystem::Time() const {
  return impl_->window.Time();
}
bool WindowSystem::suspended() const {
  return impl_->suspended;
}
bool WindowSystem::closeRequested() const {
  return impl_->closeRequested;
}
bool WindowSystem::overlayVisible() const {
  return impl_->overlay;
}
void WindowSystem::SetPlayerInput(bool on) {
  impl_->playerInput = on;
}
Window& WindowSystem::window() {
  return impl_->window;
}
float WindowSystem::renderScale() const {
  return impl_->scale.value();
}
float WindowSystem::renderReach() const {
  return impl_->scale.reach();
}
const WindowSystem::RenderTotals& WindowSystem::renderTotals() const {
  return impl_->totals;
}
const std::string& WindowSystem::lastController() const {
  return impl_->controller;
}
void WindowSystem::SetLastController(const std::string& controller) {
  impl_->controller = controller;
}
// Only stores the path; the next Present does the saving. A second request before then replaces
// the first.
void WindowSystem::RequestScreenshot(const std::string& path) {
  impl_->screenshotPath = path;
}
bool WindowSystem::screenshotPending() const {
  return !impl_->screenshotPath.empty();
}

// Handles reserved keys twice on purpose: once from the input state, where scripted keys appear,
// and once from window events. Reserved window keys are not passed on to the input state, because
// a forwarded F1 could be seen by both paths and toggle the overlay back.
void WindowSystem::FrameStart() {
  Impl& m = *impl_;
  m.events.clear();
  m.window.PollEvents(m.events);
  InputState& in = m.engine->input();
  // Scripts toggle the same keys the window reserves.
  if (in.GetKeyDown("F1")) m.overlay = !m.overlay;
  if (in.GetKeyDown("F11")) m.window.ToggleFullscreen();
  if (in.GetKeyDown("F5")) m.engine->RequestReload();
  if (in.GetKeyDown("F2")) m.controls = !m.controls;
  if (Application::TakeControlsToggle()) m.controls = !m.controls;
  // If both keys went down in the same frame, Minus wins.
  if (in.GetKeyDown("Minus") || in.GetKeyDown("Equals"))
    m.StepVolume(in.GetKeyDown("Minus") ? -0.1f : 0.1f);
  for (const WindowEvent& e : m.events) {
    switch (e.type) {
      case WindowEvent::Type::KeyDown:
        // Set before the playerInput check, so the last controller is tracked even while input is
        // kept from the game.
        m.controller = e.gamepad ? "gamepad" : "keyboard";
        if (e.key == "F11")
          m.window.ToggleFullscreen();
        else if (e.key == "F1")
          m.overlay = !m.overlay;
        else if (e.key == "F5")
          m.engine->RequestReload();
        else if (e.key == "F2")
          m.controls = !m.controls;
        else if (e.key == "Minus" || e.key == "Equals")
          m.StepVolume(e.key == "Minus" ? -0.1f : 0.1f);
        else if (!((m.overlay || m.controls) && m.painter.WantsKeyboard()) && m.playerInput)
          in.SetKey(e.key, true);
        break;
      case WindowEvent::Type::KeyUp:
        // Releases are passed on even when a panel wants the keyboard. A key pressed before the
        // panel took over would otherwise stay held in the game.
        if (m.playerInput) in.SetKey(e.key, false);
        break;
      case WindowEvent::Type::PointerDown:
      case WindowEvent::Type::PointerUp:
      case WindowEvent::Type::PointerMove: {
        if (e.type == WindowEvent::Type::PointerDown)
          m.controller = e.pointerId > 0 ? "touch" : "keyboard";
        // Pointer events over an open panel stop here, so dragging the volume slider does not also
        // press a game button beneath it.
        if (((m.overlay || m.controls) && m.painter.OverlayAt({e.x, e.y})) || !m.playerInput) break;
        // Converted once, so the input state and the interface receive the same position.
        Vec2 p = UiSystem::WindowToPointer({e.x, e.y},
                                           {float(m.window.Width()), float(m.window.Height())});
        in.SetPointer(p);
        if (UiSystem* ui = m.engine->system<UiSystem>()) {
          if (e.type == WindowEvent::Type::PointerDown)
            ui->PointerDown(p, e.pointerId);
          else if (e.type == WindowEvent::Type::PointerUp)
            ui->PointerUp(p, e.pointerId);
          else
            ui->PointerMove(p, e.pointerId);
        }
        break;
      }
      case WindowEvent::Type::GamepadAxis:
        // A zero is an axis coming to rest and does not count as the player picking up the
        // gamepad. It is still forwarded below, or the axis would keep its last value.
        if (e.value != 0) m.controller = "gamepad";
        if (m.playerInput) in.SetAxisSource("gamepad", e.key, e.value);
        break;
      case WindowEvent::Type::FocusLost:
        m.suspended = true;
        // Key releases may go to another window while this one has no focus, so everything held is
        // let go now.
        if (m.playerInput) in.ReleaseAll();
        if (auto* a = m.engine->system<AudioSystem>()) a->Suspend(true);
        break;
      case WindowEvent::Type::FocusGained:
        m.suspended = false;
        if (auto* a = m.engine->system<AudioSystem>()) a->Suspend(false);
        break;
      case WindowEvent::Type::Quit:
        // The flag lets the main loop see the request through closeRequested, while the note and
        // Application::Quit tell the input state and the application.
        m.closeRequested = true;
        in.Note({InputEvent::Kind::Quit});
        Application::Quit();
        break;
      case WindowEvent::Type::Resize:
        // Nothing to do, since drawing and pointer mapping ask the window for its size each time.
        break;
    }
  }
  // Published after all events, so it reflects the final state when several toggles arrive in one
  // frame.
  Application::SetControlsShown(m.controls);
}

// Does one round of polling and is meant to be called in a loop; the 30 ms sleep keeps that loop
// from using a full core. A quit event does not end the suspension, so the caller has to check
// closeRequested as well. It also returns true if the game was not suspended at all.
bool WindowSystem::WaitWhileSuspended() {
  FrameStart();
  if (impl_->suspended) std::this_thread::sleep_for(std::chrono::milliseconds(30));
  return !impl_->suspended;
}

void WindowSystem::Present() {
  Impl& m = *impl_;
  const double drawStart = m.window.Time();
  m.DrawScene();
  // Canvas units are 720 to the window's height; wider windows get room at the sides.
  m.painter.BeginFrame({1280, 720}, 1.0f);
  UiCamera cam;
  float w = float(m.window.Width()), h = float(m.window.Height());
  const RenderCamera& rc = m.list.camera;
  // Built from the camera the scene was just rendered with, so interface items placed through it
  // line up with the 3D view. A window of zero height uses an aspect of 1 to avoid dividing by
  // zero.
  cam.viewProj = Mat4::Perspective(rc.fovY, h > 0 ? w / h : 1, rc.nearZ, rc.farZ) *
                 Mat4::View(rc.position, rc.rotation);
  cam.screenW = w;
  cam.screenH = h;
  m.DrawInterface(&cam);
  m.RecordFrame();
  // The overlay comes after the interface and the controls after the overlay, so each is submitted
  // on top of the one before.
  if (m.overlay || !m.engine->reloadErrors().empty()) m.DrawOverlay();
  if (m.controls) m.DrawControls();
  m.painter.EndFrame();
  // Taken after EndFrame, so the image includes the interface and any open panels, and before the
  // swap, after which the back buffer's contents can no longer be relied on. The path is cleared
  // first, so a failed save is logged once and not repeated every frame.
  if (!m.screenshotPath.empty()) {
    std::string path = m.screenshotPath, err;
    m.screenshotPath.clear();
    if (Screenshot::SaveFramebufferPng(m.window.Width(), m.window.Height(), path, &err))
      m.engine->log().Write(LogLevel::Info, "screenshot saved: " + path);
    else
      m.engine->log().Write(LogLevel::Error, "screenshot failed: " + err);
  }
  m.window.Present();
  // The frame's cost as the player waits for it: this frame's phases, then its drawing.
  const FrameProfile& p = m.engine->profile();
  double simulation = 0;
  for (Phase ph : kPhases)
    if (ph != Phase::Present) simulation += p[ph];
  // Phase times are in milliseconds and window times in seconds, hence the division. The Present
  // phase is left out of the sum because drawing is measured directly: 6 ms of other phases and 5
  // ms from drawStart to the swap time give 0.011.
  m.scale.Frame(simulation / 1000.0 + (m.window.SwapTime() - drawStart));
}

}  // namespace fb
