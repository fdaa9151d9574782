/*
 * Checks a whole script, then plays it between the frames of the game. Load turns each line that
 * holds a command into an entry in lines_ and an action at the same index in actions_, and next_
 * walks through both. Advance runs actions until one starts a wait, quits, restarts or fails;
 * after later frames CheckWait decides whether the wait is over. Fail records the first failure
 * text, and a failed run executes no further lines. When the game itself quits, ContinueAfterQuit
 * takes over from Advance.
 */
#include "app/ScenarioRunner.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "app/ScenarioCommands.h"
#include "platform/core/Clock.h"
#include "platform/input/InputState.h"
#include "platform/runtime/Engine.h"

using namespace fb;

namespace {

// A quote groups words only at the start of a word: `"a b"` is one word, but `x"a b"` becomes
// `x"a` and `b"`. A pair of quotes with nothing between gives an empty word.
std::vector<std::string> Split(const std::string& text, std::string& error) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < text.size()) {
    if (std::isspace(static_cast<unsigned char>(text[i]))) {
      ++i;
      continue;
    }
    std::string w;
    if (text[i] == '"') {
      size_t end = text.find('"', i + 1);
      if (end == std::string::npos) {
        error = "unterminated quote";
        return {};
      }
      w = text.substr(i + 1, end - i - 1);
      i = end + 1;
    } else {
      while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i]))) w += text[i++];
    }
    words.push_back(w);
  }
  return words;
}

// Text a script may hold: no byte-order mark, no NUL or other control bytes.
std::string CheckBytes(const std::string& text) {
  // The loop below would let these bytes through, as they are all above 0x7f. The messages begin
  // with the line number because Load puts the file name and a colon in front.
  if (text.rfind("\xEF\xBB\xBF", 0) == 0)
    return "1: starts with a byte-order mark; save it as plain UTF-8";
  int line = 1;
  for (unsigned char c : text) {
    if (c == '\n')
      ++line;
    else if ((c < 0x20 && c != '\t' && c != '\r') || c == 0x7f)
      return std::to_string(line) + ": binary content (byte " + std::to_string(c) + ")";
  }
  return {};
}

}  // namespace

ScenarioRunner::ScenarioRunner(Engine& engine, std::ostream& out, PrefResolver prefs)
    : engine_(&engine), out_(out), prefs_(std::move(prefs)), commands_(BuiltInScenarioCommands()) {}

void ScenarioRunner::AddExtension(Extension e) {
  // One parse function is copied into a command for each name, and its actions outlive this call,
  // so they share the two functions. An empty `check` accepts any line; an empty `run` does
  // nothing and succeeds.
  auto check = std::make_shared<WordsFn>(std::move(e.check));
  auto run = std::make_shared<WordsFn>(std::move(e.run));
  auto parse = [check, run](const ScenarioLine& l, const ScenarioPrefKey&) {
    if (*check)
      if (std::string bad = (*check)(l.words); !bad.empty()) return Refuse(bad);
    return Act(
        [run, words = l.words](ScenarioContext&) { return *run ? (*run)(words) : std::string(); });
  };
  for (const std::string& name : e.commands) {
    ScenarioCommand command{name, parse};
    auto same = std::find_if(commands_.begin(), commands_.end(),
                             [&](const ScenarioCommand& c) { return c.name == name; });
    if (same != commands_.end())
      *same = std::move(command);
    else
      commands_.push_back(std::move(command));
  }
}

const ScenarioCommand* ScenarioRunner::FindCommand(const std::string& name) const {
  for (const ScenarioCommand& c : commands_)
    if (c.name == name) return &c;
  return nullptr;
}

std::string ScenarioRunner::LoadFile(const std::string& path) {
  std::error_code ec;
  // A folder opens as a stream that reads nothing, which would pass as an empty script.
  if (std::filesystem::is_directory(path, ec))
    return "cannot read script " + path + ": it is a folder";
  std::ifstream in(path, std::ios::binary);
  if (!in) return "cannot read script " + path;
  std::stringstream ss;
  ss << in.rdbuf();
  // An empty file sets the fail bit on `ss`, not on `in`, so it loads as a script without lines.
  if (in.bad()) return "cannot read script " + path;
  return Load(ss.str(), path);
}

std::string ScenarioRunner::Load(const std::string& text, const std::string& file) {
  file_ = file;
  if (std::string bad = CheckBytes(text); !bad.empty()) return file + ":" + bad;
  std::istringstream in(text);
  std::string raw;
  int number = 0;
  while (std::getline(in, raw)) {
    ++number;
    std::string t = raw;
    if (auto hash = t.find('#'); hash != std::string::npos) {
      // '#' starts a comment unless it is inside quotes.
      bool quoted = false;
      // For `say "a#b" # note` the first '#' falls between quotes and stays; the second cuts the
      // line.
      for (size_t i = 0; i < t.size(); ++i) {
        if (t[i] == '"') quoted = !quoted;
        if (t[i] == '#' && !quoted) {
          t = t.substr(0, i);
          break;
        }
      }
    }
    std::string err;
    auto words = Split(t, err);
    if (!err.empty()) return file + ":" + std::to_string(number) + ": " + err;
    if (words.empty()) continue;
    ScenarioLine line{number, t, words};
    auto prefKey = [this](const std::string& name) { return PrefKey(name); };
    const ScenarioCommand* command = FindCommand(words[0]);
    ScenarioParse parsed =
        command ? command->parse(line, prefKey) : Refuse("unknown command '" + words[0] + "'");
    if (!parsed.error.empty()) {
      Fail(line, parsed.error);
      // A load error is reported by the return value, so failed() stays false; failure_ keeps the
      // text.
      failed_ = false;
      return failure_;
    }
    lines_.push_back(std::move(line));
    actions_.push_back(std::move(parsed.action));
  }
  return {};
}

// Returns false in all cases, so that Run can pass the result straight on.
bool ScenarioRunner::Fail(const ScenarioLine& l, const std::string& what) {
  failed_ = true;
  std::string text = l.text;
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.erase(0, 1);
  failure_ = file_ + ":" + std::to_string(l.number) + ": " + text + ": " + what;
  return false;
}

void ScenarioRunner::Advance() {
  if (failed_ || quit_ || restart_) return;
  // Releasing comes before new commands run: a key tapped before the last frame has been down for
  // it, and a command can now press the same key again without losing that press.
  for (auto& k : pendingRelease_) engine_->input().SetKey(k, false);
  pendingRelease_.clear();
  if (waiting_ && !CheckWait()) return;
  while (!failed_ && !quit_ && !restart_ && next_ < lines_.size() && !waiting_) {
    if (!Run(next_++)) return;
  }
  if (!quit_) return;
  // As after the game quits: expectations look at the state at the quit; nothing else runs.
  while (!failed_ && next_ < lines_.size() && lines_[next_].words[0] == "expect")
    if (!Run(next_++)) return;
  if (!failed_ && next_ < lines_.size())
    Fail(lines_[next_], "the script quit before this line ran");
}

bool ScenarioRunner::ContinueAfterQuit() {
  if (failed_) return false;
  // Waits for frames or seconds simply end with the game. An `until` wait gets one last look,
  // because its condition may have come true in the frame that quit.
  if (waiting_ && waitKind_ == WaitKind::Until) {
    std::string seen;
    auto ok = until_->Evaluate(*engine_, seen);
    if (!ok || !*ok) {
      Fail(*waitLine_, "the game quit first (" + seen + ")");
      return false;
    }
  }
  waiting_ = false;
  waitKind_ = WaitKind::None;
  while (next_ < lines_.size() && lines_[next_].words[0] == "expect")
    if (!Run(next_++)) return false;
  if (next_ >= lines_.size()) return false;
  if (lines_[next_].words[0] != "restart") {
    Fail(lines_[next_], "the game quit before this line ran");
    return false;
  }
  // The restart line is consumed here without running its action. The other way out, at the end of
  // the script, returns false without a failure, so callers need failed() to tell the two kinds of
  // false apart.
  ++next_;
  restart_ = true;
  return true;
}

void ScenarioRunner::Stopped(const std::string& why) {
  if (failed_ || done() || quit_) return;
  // When nothing is waiting, the done() test above guarantees that next_ is a valid index.
  const ScenarioLine& l = waiting_ ? *waitLine_ : lines_[next_];
  Fail(l, "the run ended " + why + " before this line " + (waiting_ ? "finished" : "ran"));
}

void ScenarioRunner::WaitFrames(long long frames) {
  waitKind_ = WaitKind::Frames;
  framesLeft_ = frames;
  waiting_ = frames > 0;
}

bool ScenarioRunner::CheckWait() {
  // Unscaled time keeps waits independent of the game's time scale.
  double dt = engine_->clock().unscaledDeltaTime;
  switch (waitKind_) {
    case WaitKind::Frames:
      // A wait of 2 frames goes 2, 1, 0 and ends after the second frame.
      if (--framesLeft_ > 0) return false;
      break;
    case WaitKind::Seconds:
      secondsLeft_ -= dt;
      // The slack absorbs rounding: taking 0.1 from 1.0 ten times leaves about 1.4e-16, which has
      // to count as finished.
      if (secondsLeft_ > 1e-9) return false;
      break;
    case WaitKind::Until: {
      std::string seen;
      auto ok = until_->Evaluate(*engine_, seen);
      if (!ok) {
        Fail(*waitLine_, seen);
        waiting_ = false;
        return false;
      }
      // Time is charged only after the condition proved false, so one that comes true on the last
      // frame still passes.
      if (!*ok) {
        withinLeft_ -= dt;
        if (withinLeft_ <= 1e-9) {
          Fail(*waitLine_, "still not so when the wait ran out (" + seen + ")");
          waiting_ = false;
        }
        return false;
      }
      break;
    }
    case WaitKind::None:
      break;
  }
  waiting_ = false;
  waitKind_ = WaitKind::None;
  return true;
}

// The resolver has the first say. A name it does not know is used as the store key itself, unless
// it begins with "Key_", which is refused so that a misspelt member is caught at load.
std::optional<std::string> ScenarioRunner::PrefKey(const std::string& name) const {
  if (prefs_)
    if (auto k = prefs_(name)) return k;
  if (name.rfind("Key_", 0) == 0) return std::nullopt;  // looks like a member but is none
  return name;
}

bool ScenarioRunner::Run(size_t line) {
  const ScenarioLine& l = lines_[line];
  // Points into lines_, so no further script may be loaded while a wait is pending: growing the
  // vector could move the lines.
  waitLine_ = &l;  // the line a wait it starts belongs to
  std::string bad = actions_[line](*this);
  if (!bad.empty()) return Fail(l, bad);
  return true;
}

void ScenarioRunner::WaitSeconds(double seconds) {
  waitKind_ = WaitKind::Seconds;
  secondsLeft_ = seconds;
  waiting_ = seconds > 0;
}

void ScenarioRunner::WaitUntil(const ScenarioCondition& condition, double withinSeconds) {
  waitKind_ = WaitKind::Until;
  until_ = condition;
  withinLeft_ = withinSeconds;
  // The condition is first tested on the next Advance, even when `withinSeconds` is 0.
  waiting_ = true;
}
