#pragma once
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/input/InputEvent.h"

// What a recording holds: how the run started, then frame by frame the input that reached the
// engine and the frame's real time step, with the trace hash every second and at the end.
//
// A text file, one record a line: the header (`floodbite-replay 1`, `build`, `seed`, `fps`,
// `ads`, optional `scene`, `pref KEY VALUE` for the progress it started from), then frames.
// Input lines before a frame's `f DT [HASH]` line reach it before it starts; lines marked `+`
// arrived during its start (from the window). `restart` starts the game again on the same save;
// `end FRAMES HASH` closes the file.
struct ReplayFrame {
  // Each time the game started again before this frame, with the input the run it ended still
  // took after its last frame (a script's click acts at once, and is saved at the quit).
  std::vector<std::vector<fb::InputEvent>> restarts;
  std::optional<std::pair<int, int>> screen;
  std::vector<fb::InputEvent> before, during;
  double dt = 0;
  std::optional<uint64_t> check;  // the trace hash after this frame
};

struct Replay {
  std::string build;
  uint64_t seed = 0;
  double fps = 60;
  std::string ads = "scripted";  // "scripted" (headless) or "local" (the window's own)
  std::string scene;             // a scene file opened instead of the loading scene
  std::map<std::string, int> prefs;
  std::vector<ReplayFrame> frames;
  // What came after the last frame (a script's last click, a restart with no frame after it): it
  // still changed the game before the run ended. Its time step is unused.
  ReplayFrame tail;
  long long endFrames = 0;
  uint64_t trace = 0;
};

// This build's identity for replays: its version and every content file it plays from.
std::string BuildIdentity(const std::filesystem::path& contentDir);

// Reads a recording; a bad file gives "" and the reason (with the line) in `error`.
std::optional<Replay> ParseReplay(const std::string& text, std::string& error);
std::optional<Replay> ReadReplay(const std::filesystem::path& file, std::string& error);

class ReplayLineParser;
// A recording a frame at a time: from a file, read as it plays so that any file under the size
// cap plays in flat memory; or from a Replay in memory.
class ReplayReader {
 public:
  explicit ReplayReader(const Replay& inMemory);
  ~ReplayReader();
  ReplayReader(const ReplayReader&) = delete;
  ReplayReader& operator=(const ReplayReader&) = delete;
  // Checks the whole file, keeping nothing of its frames; nothing, with the reason, when it is
  // not a whole recording.
  static std::unique_ptr<ReplayReader> Open(const std::filesystem::path& file, std::string& error);
  // All but the frames: the header, the tail, the frame count and the trace.
  const Replay& header() const { return header_; }
  // The next frame, or nothing after the last (or when the file broke since it was checked:
  // failure() says how).
  std::optional<ReplayFrame> Next();
  const std::string& failure() const { return failure_; }

 private:
  ReplayReader();
  const Replay* memory_ = nullptr;
  Replay header_;
  size_t next_ = 0;
  std::unique_ptr<std::ifstream> in_;
  std::unique_ptr<ReplayLineParser> parser_;
  std::string failure_;
};

// The whole file for `r`, as a recording of it would have written it.
std::string WriteReplay(const Replay& r);
// The writer's side, one line at a time.
std::string ReplayHeader(const Replay& r);
std::string ReplayEventLine(const fb::InputEvent& e, bool during);
std::string ReplayScreenLine(int width, int height);
std::string ReplayFrameLine(double dt, std::optional<uint64_t> check);
std::string ReplayEndLine(long long frames, uint64_t trace);
std::string HashText(uint64_t h);
