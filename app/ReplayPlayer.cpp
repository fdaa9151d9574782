/*
 * Feeds a recorded run back into a live engine and checks that the game goes the same way. Attach
 * prepares each new engine; then a frame goes through Before, the engine's own frame and After,
 * while a small engine system hands over the input that came during the frame's start. One frame
 * is read ahead into coming_, so done() and restartsNext() can answer before it is played. Finish
 * compares the trace with the recorded one once the engine has shut down.
 */
#include "app/ReplayPlayer.h"

#include <ostream>

#include "app/AdCommand.h"
#include "app/SaveTool.h"
#include "game/core/StringKeys.h"
#include "platform/ads/AdsSystem.h"
#include "platform/ads/LocalAdService.h"
#include "platform/ads/ScriptedAdService.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/Screen.h"
#include "platform/input/InputState.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/runtime/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiSystem.h"

namespace {

// Hands the game the input that arrived during a frame's start, at the same point: after the
// engine's own systems, where the window's events came in.
class FrameStartInput : public fb::EngineSystem {
 public:
  explicit FrameStartInput(std::function<void()> run) : run_(std::move(run)) {}
  const char* Name() const override { return "replay"; }
  void FrameStart() override { run_(); }

 private:
  std::function<void()> run_;
};

}  // namespace

// The recorded preferences go in on the first call only: after a restart the game goes on from the
// progress it has made, and setting them again would undo that.
void ReplayPlayer::Attach(fb::Engine& engine) {
  if (!started_) {
    for (const auto& [key, value] : replay_.prefs) engine.prefs().SetInt(key, value);
    started_ = true;
  }
  // The recording's own kind of advertising, whatever this run would pick: a window plays the
  // house videos, a headless run the scripted ones, and each answers on its own frames.
  const bool ready = engine.settings().GetBool("adsReady", true);
  if (replay_.ads == "local")
    fb::InstallAds(engine, std::make_unique<fb::LocalAdService>(ready));
  else if (replay_.ads == "scripted")
    fb::InstallAds(engine, std::make_unique<fb::ScriptedAdService>(ready));
  // The callback holds a pointer to this player and a reference to the engine, so both must still
  // exist whenever a frame starts.
  engine.AddSystem(std::make_unique<FrameStartInput>([this, &engine] {
    // Before() has moved on to the frame being played.
    for (const fb::InputEvent& e : current_.during) Apply(engine, e);
  }));
}

void ReplayPlayer::Apply(fb::Engine& engine, const fb::InputEvent& e) const {
  using K = fb::InputEvent::Kind;
  fb::InputState& in = engine.input();
  fb::UiSystem* ui = engine.system<fb::UiSystem>();
  switch (e.kind) {
    case K::Key:
      in.SetKey(e.name, e.down);
      break;
    case K::Axis:
      in.SetAxisSource(e.source, e.name, e.value);
      break;
    case K::Pointer:
      in.SetPointer(e.pos);
      break;
    case K::ReleaseAll:
      in.ReleaseAll();
      break;
    case K::Quit:
      engine.RequestQuit();
      break;
    case K::Pref:
      engine.prefs().SetInt(e.name, std::stoi(e.source));
      break;
    case K::Ad:
      RunAdCommand(engine, {"ad", e.name, e.source});
      break;
    case K::UiDown:
      if (ui) ui->PointerDown(e.pos, e.pointer);
      break;
    case K::UiUp:
      if (ui) ui->PointerUp(e.pos, e.pointer);
      break;
    case K::UiMove:
      if (ui) ui->PointerMove(e.pos, e.pointer);
      break;
    case K::UiLeave:
      if (ui) ui->PointerLeave();
      break;
    case K::UiClick:
      // The click is looked up by position, so it goes to the button there now; with none there,
      // nothing happens.
      if (fb::Button* b = ui ? ui->ButtonAt(e.pos) : nullptr) ui->Click(*b);
      break;
  }
}

// Must not be called once done() is true, because it takes the frame out of coming_. The `during`
// list is left for the FrameStart callback.
double ReplayPlayer::Before(fb::Engine& engine) {
  current_ = std::move(*coming_);
  coming_ = source_.Next();
  ++next_;
  const ReplayFrame& f = current_;
  if (f.screen) fb::Screen::SetSize(f.screen->first, f.screen->second);
  for (const fb::InputEvent& e : f.before) Apply(engine, e);
  return f.dt;
}

void ReplayPlayer::Ending(fb::Engine& engine, size_t i) {
  for (const fb::InputEvent& e : Coming().restarts[i]) Apply(engine, e);
}

// No frame starts after this, so the callback will not deliver the `during` list; both lists are
// applied here in order.
void ReplayPlayer::Tail(fb::Engine& engine) {
  const ReplayFrame& t = replay_.tail;
  if (t.screen) fb::Screen::SetSize(t.screen->first, t.screen->second);
  for (const auto* list : {&t.before, &t.during})
    for (const fb::InputEvent& e : *list) Apply(engine, e);
}

// Only the first mismatch is kept: if the checks at frames 60 and 120 both fail, divergedAt_ stays
// 60. Before has already raised next_, so the first frame counts as 1.
void ReplayPlayer::After(fb::Engine& engine) {
  trace_.Frame(engine);
  const ReplayFrame& f = current_;
  if (f.check && *f.check != trace_.value() && !divergedAt_) {
    divergedAt_ = static_cast<long long>(next_);
    divergedHashes_ = {trace_.value(), *f.check};
  }
}

bool ReplayPlayer::Finish(fb::Engine& engine, const std::string& build, std::ostream& out,
                          std::ostream& err) {
  trace_.Prefs(engine);
  out << "replay: " << next_ << " frames, trace " << HashText(trace_.value()) << "\n";
  out << "end state: scene " << engine.activeScene() << "\n";
  const auto& entries = engine.prefs().Entries();
  for (const auto& m : game::StringKeys::Members())
    if (auto it = entries.find(m.storeKey); it != entries.end())
      out << "  " << m.member << " = " << it->second << "\n";
  for (const std::string& plain : PlainPrefKeys())
    if (auto it = entries.find(plain); it != entries.end())
      out << "  " << plain << " = " << it->second << "\n";
  // Each problem clears `ok` without returning, so one run can report a build mismatch, a broken
  // file and a diverged trace together.
  bool ok = true;
  if (build != replay_.build) {
    err << "floodbite: the replay was recorded by build " << replay_.build << "; this is build "
        << build << " (another version or other content)\n";
    ok = false;
  }
  // Next() gives nothing for a file that broke, just as at the normal end; failure() tells the two
  // apart.
  if (!source_.failure().empty()) {
    err << "floodbite: the replay stopped early: " << source_.failure() << "\n";
    ok = false;
  }
  if (divergedAt_ || trace_.value() != replay_.trace) {
    err << "floodbite: the replay does not match its recording: ";
    // The first check that failed says where; the end's hashes may agree when only a check
    // along the way was changed.
    if (divergedAt_)
      err << "at frame " << *divergedAt_ << " the trace is " << HashText(divergedHashes_->first)
          << ", recorded " << HashText(divergedHashes_->second) << "; at the end ";
    err << "trace " << HashText(trace_.value()) << ", recorded " << HashText(replay_.trace);
    err << "\n";
    ok = false;
  }
  if (ok) out << "replay matches its recording\n";
  return ok;
}
