/*
 * Collects input lines in pending_ and writes them to a temporary file together with each frame's
 * time step. Open comes first, then Attach for each engine, AfterFrame once a frame, and Finish at
 * the end. The flag inFrame_ is raised by a system inside the engine and lowered by AfterFrame,
 * which tells input during a frame from input between frames.
 */
#include "app/SessionRecorder.h"

#include <unistd.h>

#include <sstream>

#include "app/GameSetup.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/Screen.h"
#include "platform/input/InputState.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/runtime/Engine.h"

namespace {

// Marks the start of each frame: input noted from then until the frame ends arrived during it.
class FrameMark : public fb::EngineSystem {
 public:
  explicit FrameMark(bool& inFrame) : inFrame_(inFrame) {}
  const char* Name() const override { return "recording"; }
  void BeginFrame() override { inFrame_ = true; }

 private:
  // Refers to the recorder's own member, so the recorder must live as long as the engine can begin
  // frames.
  bool& inFrame_;
};

constexpr long long kCheckEvery = 60;

}  // namespace

std::string SessionRecorder::Open(const std::filesystem::path& file, const Replay& header) {
  file_ = file;
  // Written beside the target and moved over it at the end: a run refused or cut short leaves
  // whatever the target held.
  temp_ = file;
  // The process id keeps two processes that record to the same target from sharing a temporary
  // file.
  temp_ += ".tmp-" + std::to_string(::getpid());
  out_.open(temp_, std::ios::binary | std::ios::trunc);
  if (!out_) {
    temp_.clear();
    return "cannot write the recording " + file.string();
  }
  out_ << ReplayHeader(header);
  return {};
}

SessionRecorder::~SessionRecorder() {
  // An empty temp_ means there is nothing to remove: Open failed or was not called, or Finish
  // moved the file.
  if (temp_.empty()) return;
  out_.close();
  std::error_code ec;
  std::filesystem::remove(temp_, ec);
}

void SessionRecorder::Attach(fb::Engine& engine) {
  if (attached_) pending_ += "restart\n";
  attached_ = true;
  inFrame_ = false;
  engine.AddSystem(std::make_unique<FrameMark>(inFrame_));
  engine.input().SetJournal(
      [this](const fb::InputEvent& e) { pending_ += ReplayEventLine(e, inFrame_); });
  screenW_ = fb::Screen::width();
  screenH_ = fb::Screen::height();
  pending_ += ReplayScreenLine(screenW_, screenH_);
}

void SessionRecorder::AfterFrame(fb::Engine& engine, double dt) {
  inFrame_ = false;
  ++frames_;
  trace_.Frame(engine);
  // Input goes before the line of its frame. Frames 60, 120 and so on also carry the trace value,
  // which already includes the frame just hashed.
  out_ << pending_
       << ReplayFrameLine(
              dt, frames_ % kCheckEvery == 0 ? std::optional(trace_.value()) : std::nullopt);
  pending_.clear();
  // The window reports its size while drawing: the game sees it from the next frame on.
  if (fb::Screen::width() != screenW_ || fb::Screen::height() != screenH_) {
    screenW_ = fb::Screen::width();
    screenH_ = fb::Screen::height();
    pending_ += ReplayScreenLine(screenW_, screenH_);
  }
}

bool SessionRecorder::Finish(fb::Engine& engine) {
  engine.input().SetJournal({});
  trace_.Prefs(engine);
  out_ << pending_ << ReplayEndLine(frames_, trace_.value());
  pending_.clear();
  out_.close();
  // Closing flushes the last data, so a write error may show only now. On failure temp_ stays set
  // and the destructor removes the file.
  if (out_.fail()) return false;
  std::error_code ec;
  std::filesystem::rename(temp_, file_, ec);
  if (ec) return false;
  temp_.clear();
  return true;
}

std::string UnrecordedScriptCommands(const std::string& scriptFile) {
  std::string error;
  std::optional<std::string> text = ReadScriptFile(scriptFile, error);
  std::istringstream in(text ? *text : std::string());
  std::string line, found;
  for (int n = 1; std::getline(in, line); ++n) {
    std::istringstream words(line);
    std::string first, second;
    words >> first >> second;
    if (first == "call") found += (found.empty() ? "" : ", ") + std::to_string(n);
  }
  if (found.empty()) return {};
  return "the recording leaves out what " + scriptFile + " does by 'call' (lines " + found +
         "): they are not input, and a replay without them may not match";
}
