/*
 * Builds an engine's services, drives its frames and ends its run. Frame walks the phases in a
 * fixed order: a requested scene switch or reload comes first, then the clock, then the world,
 * physics, routines and systems that read that clock. Requests for a scene, a reload or a quit
 * just set a field, which Frame acts on at its own point. Several engines can be alive at once, so
 * the constructor, destructor, Frame and Shutdown each move the shared current engine and current
 * world together.
 */
#include "platform/runtime/Engine.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <utility>

#include "platform/anim/AnimatorControllerRef.h"
#include "platform/core/Assert.h"
#include "platform/core/ParseJson.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/TickCounter.h"
#include "platform/core/World.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/ContentPath.h"
#include "platform/data/DataError.h"
#include "platform/data/SceneLoader.h"
#include "platform/input/InputState.h"
#include "platform/mesh/ModelCache.h"
#include "platform/prefs/PreferenceStore.h"

namespace fb {

namespace {
Engine* g_engine = nullptr;
// Live engines, oldest first: the newest is current, whatever order they end in.
std::vector<Engine*>& Live() {
  // Holds plain pointers and owns nothing; the constructor adds an engine and the destructor
  // removes it.
  static std::vector<Engine*> live;
  return live;
}

// On the tick counter: twenty steady-clock reads a frame were a twentieth of a level's frame,
// and a physics phase timed with them carried a read's worth of the clock on every frame.
class PhaseTimer {
 public:
  explicit PhaseTimer(double& slot) : slot_(slot), start_(TickCounter::Now()) {}
  ~PhaseTimer() {
    const uint64_t ticks = TickCounter::Now() - start_;
    // Milliseconds, assigned rather than added, so a slot holds just its latest measurement.
    slot_ = static_cast<double>(ticks) * TickCounter::SecondsPerTick() * 1e3;
  }

 private:
  double& slot_;
  uint64_t start_;
};
}  // namespace

const char* PhaseName(Phase p) {
  switch (p) {
    case Phase::Scene:
      return "scene";
    case Phase::Time:
      return "time";
    case Phase::Start:
      return "start";
    case Phase::Physics:
      return "physics";
    case Phase::Update:
      return "update";
    case Phase::Routines:
      return "routines";
    case Phase::Animation:
      return "animation";
    case Phase::Late:
      return "late";
    case Phase::EndOfFrame:
      return "end of frame";
    case Phase::Present:
      return "present";
  }
  return "?";
}

Engine::Engine(EngineOptions options)
    : options_(std::move(options)), random_(options_.seed), input_(std::make_unique<InputState>()) {
  Live().push_back(this);
  g_engine = this;
  MakeCurrent(g_engine);
  ComponentRegistry::Instance().ResetClassFields();
  routines_ = std::make_unique<RoutineScheduler>([this](uint64_t owner, const std::string& what) {
    // The owner number packs a SlotId, first field in the low 32 bits and second in the high 32:
    // 0x0000000300000007 unpacks to {7, 3}. The callback uses world_, which is created after the
    // scheduler, so no routine may fault before then.
    SlotId id{static_cast<uint32_t>(owner & 0xffffffffu), static_cast<uint32_t>(owner >> 32)};
    world_->ReportFault(world_->ResolveComponent(id), "routine", what);
  });
  world_ = std::make_unique<World>(log_, routines_.get());
  World::SetCurrent(world_.get());
  loader_ = std::make_unique<SceneLoader>(*world_, options_.contentDir);
  world_->SetInstantiator(loader_.get());

  // A save folder nobody chose would be one every run shares.
  FB_ASSERT(!options_.saveDir.empty(), "an engine is given the folder its progress is saved in");
  prefs_ = std::make_unique<PreferenceStore>(
      options_.saveDir / "prefs.json",
      [this](const std::string& w) { log_.Write(LogLevel::Warning, w); });

  // Load returns an error text, empty on success; a failure is logged and the engine carries on.
  if (std::string err = settings_.Load(options_.contentDir / "settings.json"); !err.empty())
    log_.Write(LogLevel::Warning, err);

  try {
    std::string error;
    auto j = ParseJson(
        ContentPath::Read(options_.contentDir / "scenes" / "build.json", "scenes/build.json"),
        error);
    if (!j) throw DataError("scenes/build.json: " + error);
    // The position in this list is the build index that RequestScene takes. If reading fails, the
    // entries added so far stay and the engine still starts.
    for (auto& s : j->at("scenes")) sceneFiles_.push_back("scenes/" + s.get<std::string>());
  } catch (const std::exception& e) {
    log_.Write(LogLevel::Warning, std::string("scenes: ") + e.what());
  }
}

Engine::~Engine() {
  // Shutdown needs the systems and the world alive, so it runs before either is released; it does
  // nothing if the run has already ended.
  Shutdown();
  systems_.clear();
  world_.reset();
  auto& live = Live();
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
  // With A, B and C alive, destroying B makes C current, even if A ran the last frame.
  g_engine = live.empty() ? nullptr : live.back();
  MakeCurrent(g_engine);
  World::SetCurrent(g_engine ? &g_engine->world() : nullptr);
}

Engine* Engine::Current() {
  return g_engine;
}

void Engine::RequestScene(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= sceneCount()) {
    log_.Write(LogLevel::Error,
               "scene " + std::to_string(buildIndex) + " is not in the build list");
    return;
  }
  // Only recorded here; the switch happens in the next Scene phase, and a later request before
  // that replaces this one.
  pendingScene_ = buildIndex;
}

bool Engine::LoadSceneFile(const std::string& rel, int buildIndex) {
  // Unlike ReloadScene, the old scene goes first, so bad data here leaves no scene playing.
  world_->DestroyScene();
  // Set before loading, so that after a failure ReloadScene tries this same file again.
  sceneFile_ = rel;
  loader_->ForgetUses();
  std::vector<std::string> errors;
  std::vector<GameObject*> roots;
  try {
    auto parsed = loader_->LoadFile(rel);
    roots = loader_->Build(*parsed, errors);
  } catch (const DataError& e) {
    errors.push_back(e.what());
  }
  if (!errors.empty()) {
    for (auto& e : errors) log_.Write(LogLevel::Error, "scene: " + e);
    sceneLoadFailed_ = true;
    return false;
  }
  sceneLoadFailed_ = false;
  activeScene_ = buildIndex;
  world_->SpawnRoots(roots);
  return true;
}

bool Engine::ReloadScene() {
  reloadErrors_.clear();
  if (sceneFile_.empty()) {
    reloadErrors_.push_back("no scene is open");
  } else {
    loader_->ClearCache();
    ModelCache::Instance().Refresh();
    // The new scene is built before the old one goes, so bad data leaves the old one playing;
    // its files stay watched along with the broken ones.
    std::set<std::string> previous = loader_->filesInUse();
    // Building records uses afresh; the earlier set was copied first so a failed reload can put it
    // back.
    loader_->ForgetUses();
    std::vector<GameObject*> roots;
    try {
      roots = loader_->Build(*loader_->LoadFile(sceneFile_), reloadErrors_);
    } catch (const DataError& e) {
      reloadErrors_.push_back(e.what());
    }
    if (reloadErrors_.empty()) {
      sceneLoadFailed_ = false;
      world_->DestroyScene();
      world_->SpawnRoots(roots);
      log_.Write(LogLevel::Info, "reloaded " + sceneFile_);
      return true;
    }
    for (const std::string& f : previous) loader_->NoteUse(f);
  }
  for (const std::string& e : reloadErrors_)
    log_.Write(LogLevel::Error, "reload: " + e + " (the scene that was playing stays)");
  return false;
}

void Engine::SwitchScene() {
  // The exchange clears the reload flag even when a scene is pending, so that reload is dropped,
  // not postponed.
  if (std::exchange(reloadPending_, false) && pendingScene_ < 0) ReloadScene();
  if (pendingScene_ < 0) return;
  int index = pendingScene_;
  // Cleared before loading, so a request made during the load is kept for the next frame.
  pendingScene_ = -1;
  LoadSceneFile(sceneFiles_[static_cast<size_t>(index)], index);
}

void Engine::AdvanceTime(double realDt) {
  double dt = realDt < 0 ? 0 : (realDt > Clock::kMaxDelta ? Clock::kMaxDelta : realDt);
  clock_.unscaledDeltaTime = dt;
  // Scaling follows the clamp, so a timeScale above 1 can push deltaTime past kMaxDelta.
  clock_.deltaTime = dt * clock_.timeScale;
  clock_.time += clock_.deltaTime;
  clock_.unscaledTime += dt;
  ++clock_.frameCount;
  // Input gets unscaled time and keeps advancing at timeScale 0, while routines and the world get
  // the scaled clock.
  input_->Advance(dt);
  routines_->SetClock(clock_.frameCount, clock_.time);
  world_->SetTime(clock_.time);
}

void Engine::PhysicsPhase() {
  // The small addition stops a quotient such as 4.9999999999 from being cut to 4 instead of 5.
  constexpr int kMaxSteps = static_cast<int>(Clock::kMaxDelta / Clock::kFixedStep + 1e-9);
  clock_.fixedAccumulator += clock_.deltaTime;
  int steps = 0;
  // Leftover time carries over: if the step were 0.02, a 0.05 frame would run two steps and keep
  // 0.01. The tolerance lets a step run when rounding leaves the sum a hair short.
  while (clock_.fixedAccumulator >= Clock::kFixedStep - 1e-9 && steps < kMaxSteps) {
    clock_.inFixedStep = true;
    world_->RunFixedUpdate();
    for (auto& s : systems_) s->FixedStep(Clock::kFixedStep);
    clock_.inFixedStep = false;
    clock_.fixedAccumulator -= Clock::kFixedStep;
    ++steps;
  }
  // A frame that could not catch up drops the backlog instead of spiralling.
  if (steps == kMaxSteps && clock_.fixedAccumulator > Clock::kFixedStep)
    clock_.fixedAccumulator = 0;
  // That tolerance can leave a tiny negative remainder.
  if (clock_.fixedAccumulator < 0) clock_.fixedAccumulator = 0;
  profile_.fixedSteps = steps;
}

void Engine::Frame() {
  Frame(1.0 / (options_.fps > 0 ? options_.fps : 60.0));
}

void Engine::Frame(double realDt) {
  if (finished_) return;
  g_engine = this;
  MakeCurrent(g_engine);
  World::SetCurrent(world_.get());
  // AdvanceTime raises frameCount later, so adding one here gives log lines from the scene switch
  // this frame's number.
  log_.SetFrame(clock_.frameCount + 1);
  loader_->NewFrame();
  for (auto& s : systems_) s->BeginFrame();
  // A separate loop, so each system has finished BeginFrame before the first FrameStart.
  for (auto& s : systems_) s->FrameStart();
  {
    PhaseTimer t(profile_[Phase::Scene]);
    SwitchScene();
  }
  {
    PhaseTimer t(profile_[Phase::Time]);
    AdvanceTime(realDt);
  }
  {
    PhaseTimer t(profile_[Phase::Start]);
    world_->RunStart();
  }
  {
    PhaseTimer t(profile_[Phase::Physics]);
    PhysicsPhase();
  }
  {
    PhaseTimer t(profile_[Phase::Update]);
    world_->RunUpdate();
  }
  {
    PhaseTimer t(profile_[Phase::Routines]);
    routines_->Tick();
  }
  {
    PhaseTimer t(profile_[Phase::Animation]);
    for (auto& s : systems_) s->Animate(clock_.deltaTime);
  }
  {
    PhaseTimer t(profile_[Phase::Late]);
    world_->RunLateUpdate();
  }
  {
    PhaseTimer t(profile_[Phase::EndOfFrame]);
    world_->EndOfFrame();
    for (auto& s : systems_) s->EndOfFrame();
    if (prefs_->IsDirty()) prefs_->Flush();
    input_->EndFrame();
    // Quitting waits until here so the frame's update phases complete; Shutdown sets finished_,
    // which skips Present below.
    if (quitRequested_) Shutdown();
  }
  if (options_.onInvariantBroken)
    for (const std::string& broken : world_->Validate()) options_.onInvariantBroken(broken);
  if (!finished_) {
    PhaseTimer t(profile_[Phase::Present]);
    for (auto& s : systems_) s->Present();
  }
}

void Engine::RunFrames(int frames) {
  for (int i = 0; i < frames && !finished_; ++i) Frame();
}

void Engine::Shutdown() {
  if (finished_) return;
  // Set before any teardown, so a nested call to Shutdown or Frame returns at once.
  finished_ = true;
  Engine* prev = g_engine;
  // Destruction hooks must find this engine and its world current, even when another engine was;
  // the previous one is restored at the end.
  g_engine = this;
  MakeCurrent(g_engine);
  World::SetCurrent(world_.get());
  world_->DestroyAll();
  routines_->StopAll();
  for (auto& s : systems_) s->Shutdown();
  // Saved last, so preferences changed by destruction hooks or system shutdown are written too.
  if (prefs_->IsDirty()) prefs_->Flush();
  g_engine = prev;
  MakeCurrent(g_engine);
  World::SetCurrent(g_engine ? &g_engine->world() : nullptr);
}

}  // namespace fb
