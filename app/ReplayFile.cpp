/*
 * Writes and reads recordings of a play session as lines of text. A recording has a magic line, a
 * header, then for each frame its input records followed by one "f" line, and at last an "end"
 * line with the frame count and trace hash. The Replay...Line functions produce those lines, and
 * ReplayLineParser takes them back one at a time, so a change of format has to be made on both
 * sides. ParseReplay and ReadReplay keep every frame in memory, while ReplayReader hands them out
 * singly.
 */
#include "app/ReplayFile.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "app/TraceHash.h"
#include "platform/input/InputState.h"

#ifndef FB_ENGINE_VERSION
#define FB_ENGINE_VERSION "dev"
#endif

namespace fs = std::filesystem;
using fb::InputEvent;
using Kind = InputEvent::Kind;

namespace {

constexpr const char* kMagic = "floodbite-replay 1";
constexpr size_t kMaxFileBytes = 512u << 20;
// Counted in decoded bytes. Each byte takes at most three characters when encoded, hence the bound
// of 768 in Decode.
constexpr size_t kMaxToken = 256;

// Used in both directions: ReplayEventLine looks up the word for a kind, ParseEvent the kind for a
// word.
const std::pair<Kind, const char*> kUiKinds[] = {{Kind::UiDown, "down"},
                                                 {Kind::UiUp, "up"},
                                                 {Kind::UiMove, "move"},
                                                 {Kind::UiLeave, "leave"},
                                                 {Kind::UiClick, "click"}};

// Takes an unsigned char because std::isalnum is undefined for negative values. Space and '%' are
// not plain, so an encoded name never splits into two words and an escape cannot be mistaken for
// text.
bool Plain(unsigned char c) {
  return std::isalnum(c) || c == '_' || c == '.' || c == '-' || c == '[' || c == ']' || c == '/';
}

// Names and keys go in as one token: anything but plain characters is %XX.
std::string Encode(const std::string& s) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  // A lone "%" stands for the empty string; otherwise the token would vanish between its spaces
  // and shift the words after it.
  if (s.empty()) return "%";
  for (unsigned char c : s) {
    if (Plain(c)) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      // High half first: a space is 0x20, so "A B" becomes "A%20B".
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

std::optional<std::string> Decode(const std::string& s) {
  if (s == "%") return std::string();
  if (s.size() > kMaxToken * 3) return std::nullopt;
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (Plain(c)) {
      out += static_cast<char>(c);
      continue;
    }
    // Two characters must follow the '%': in "%4" the index is 0 and 0 + 2 reaches the size of 2,
    // so it is refused.
    if (c != '%' || i + 2 >= s.size()) return std::nullopt;
    int v = 0;
    auto [end, ec] = std::from_chars(s.data() + i + 1, s.data() + i + 3, v, 16);
    // Checking the end catches a half-read escape such as "%4G", where the conversion stops after
    // one digit.
    if (ec != std::errc() || end != s.data() + i + 3) return std::nullopt;
    out += static_cast<char>(v);
    i += 2;
  }
  return out;
}

// std::to_chars gives the shortest text that reads back as exactly the same value, whatever the
// locale. A replay depends on that, since a rounded time step or position could change the run.
std::string Num(double v) {
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, ec == std::errc() ? end : buf);
}
// Separate from the double version so that 0.1f is written as 0.1 and not as the longer digits of
// its widened value.
std::string Num(float v) {
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, ec == std::errc() ? end : buf);
}

// The whole text has to be used up: "12x", " 12" and "+12" are refused, as is a number too large
// for the type. For floating types from_chars also accepts "inf" and "nan", which are turned away
// here.
template <class T>
std::optional<T> Parse(const std::string& s) {
  T v{};
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  if constexpr (std::is_floating_point_v<T>)
    if (!std::isfinite(v)) return std::nullopt;
  return v;
}

std::optional<uint64_t> ParseHash(const std::string& s) {
  uint64_t v = 0;
  // Exactly 16 digits, as HashText pads them; a shortened hash is refused and not read as a
  // smaller number.
  if (s.size() != 16) return std::nullopt;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v, 16);
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return v;
}

}  // namespace

std::string HashText(uint64_t h) {
  // Sixteen digits and the terminating zero.
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
  return buf;
}

// Hashes the engine version with the name and bytes of every regular file under the content
// folder, so editing, adding or renaming content gives another identity.
std::string BuildIdentity(const fs::path& contentDir) {
  TraceHash h;
  h.Add(std::string_view(FB_ENGINE_VERSION));
  std::error_code ec;
  std::vector<fs::path> files;
  for (auto it = fs::recursive_directory_iterator(contentDir, ec);
       !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
    if (it->is_regular_file(ec)) files.push_back(it->path());
  // Directory iteration has no fixed order; without the sort the same content could hash
  // differently from one machine to the next.
  std::sort(files.begin(), files.end());
  for (const fs::path& f : files) {
    // Relative names with forward slashes keep the identity the same when the content folder is
    // moved.
    h.Add(f.lexically_relative(contentDir).generic_string());
    std::ifstream in(f, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    h.Add(bytes.str());
  }
  return HashText(h.value());
}

std::string ReplayHeader(const Replay& r) {
  std::string s = std::string(kMagic) + "\nbuild " + r.build + "\nseed " + std::to_string(r.seed) +
                  "\nfps " + Num(r.fps) + "\nads " + r.ads + "\n";
  // Left out when empty, because the parser refuses a scene record without a name.
  if (!r.scene.empty()) s += "scene " + Encode(r.scene) + "\n";
  for (const auto& [k, v] : r.prefs) s += "pref " + Encode(k) + " " + std::to_string(v) + "\n";
  return s;
}

// A leading "+ " marks input that came in during a frame, as against before it. Pressing LeftShift
// before a frame gives "k LeftShift 1".
std::string ReplayEventLine(const InputEvent& e, bool during) {
  std::string s = during ? "+ " : "";
  switch (e.kind) {
    case Kind::Key:
      return s + "k " + Encode(e.name) + (e.down ? " 1" : " 0") + "\n";
    case Kind::Axis:
      return s + "a " + Encode(e.source) + " " + Encode(e.name) + " " + Num(e.value) + "\n";
    case Kind::Pointer:
      return s + "p " + Num(e.pos.x) + " " + Num(e.pos.y) + "\n";
    case Kind::ReleaseAll:
      return s + "r\n";
    case Kind::Ad:
      return s + "ad " + Encode(e.name) + " " + Encode(e.source) + "\n";
    case Kind::Quit:
      return s + "q\n";
    case Kind::Pref:
      // For a preference, source holds the value as decimal text, so it needs no encoding.
      return s + "pref " + Encode(e.name) + " " + e.source + "\n";
    default:
      // Pointer 0 is the mouse and is left out: a mouse press at 10, 20 gives "ui down 10 20", and
      // finger 3 gives "ui down 10 20 3".
      for (auto [k, word] : kUiKinds)
        if (k == e.kind)
          return s + "ui " + word + " " + Num(e.pos.x) + " " + Num(e.pos.y) +
                 (e.pointer ? " " + std::to_string(e.pointer) : "") + "\n";
  }
  return {};
}

std::string ReplayScreenLine(int width, int height) {
  return "s " + std::to_string(width) + " " + std::to_string(height) + "\n";
}

std::string ReplayFrameLine(double dt, std::optional<uint64_t> check) {
  return "f " + Num(dt) + (check ? " " + HashText(*check) : "") + "\n";
}

std::string ReplayEndLine(long long frames, uint64_t trace) {
  return "end " + std::to_string(frames) + " " + HashText(trace) + "\n";
}

// The order within a frame matters: sessions that ended, screen size, input before, input during,
// and only then the "f" line, which is what tells the parser that the frame is complete. Input
// after the last frame goes in ahead of "end".
std::string WriteReplay(const Replay& r) {
  std::string s = ReplayHeader(r);
  auto input = [&](const ReplayFrame& f) {
    for (const auto& ending : f.restarts) {
      // Written without "+", since the parser joins both sorts of input into one list when it
      // meets a restart.
      for (const InputEvent& e : ending) s += ReplayEventLine(e, false);
      s += "restart\n";
    }
    if (f.screen) s += ReplayScreenLine(f.screen->first, f.screen->second);
    for (const InputEvent& e : f.before) s += ReplayEventLine(e, false);
    for (const InputEvent& e : f.during) s += ReplayEventLine(e, true);
  };
  for (const ReplayFrame& f : r.frames) {
    input(f);
    s += ReplayFrameLine(f.dt, f.check);
  }
  input(r.tail);
  return s + ReplayEndLine(r.endFrames, r.trace);
}

namespace {

// The bound keeps positions within a range a float holds well; anything beyond a million either
// way is refused.
std::optional<float> Coord(const std::string& s) {
  auto v = Parse<float>(s);
  if (!v || std::fabs(*v) > 1e6f) return std::nullopt;
  return v;
}

// One input line's words (without a leading "+"); an error text, or "" with `e` filled.
std::string ParseEvent(const std::vector<std::string>& w, InputEvent& e) {
  // The caller must pass at least one word. Each branch below tests the word count before it
  // touches a later word, so the order of the conditions matters.
  const std::string& c = w[0];
  // Decodes one word into out, refusing an empty name and one longer than kMaxToken bytes.
  auto name = [&](size_t i, std::string& out) {
    auto d = Decode(w[i]);
    if (!d || d->empty() || d->size() > kMaxToken) return false;
    out = *d;
    return true;
  };
  if (c == "k") {
    if (w.size() != 3 || !name(1, e.name) || (w[2] != "0" && w[2] != "1"))
      return "expected 'k KEY 0|1'";
    if (!fb::InputState::IsKeyName(e.name)) return "unknown key " + e.name;
    e.kind = Kind::Key;
    e.down = w[2] == "1";
    return {};
  }
  if (c == "a") {
    std::optional<float> v;
    if (w.size() != 4 || !name(1, e.source) || !name(2, e.name) || !(v = Parse<float>(w[3])) ||
        *v < -1 || *v > 1)
      return "expected 'a SOURCE AXIS VALUE' with VALUE from -1 to 1";
    if (!fb::InputState::IsAxisName(e.name)) return "unknown axis " + e.name;
    e.kind = Kind::Axis;
    e.value = *v;
    return {};
  }
  if (c == "p" || c == "ui") {
    // Index of the X word: "p X Y" has it at 1, "ui down X Y" at 2.
    size_t at = c == "p" ? 1 : 2;
    std::optional<float> x, y;
    if (c == "ui") {
      bool known = false;
      for (auto [k, word] : kUiKinds)
        if (w.size() >= 2 && w[1] == word) e.kind = k, known = true;
      if (!known) return "expected 'ui down|up|move|leave|click X Y [FINGER]'";
    } else {
      e.kind = Kind::Pointer;
    }
    // A touch finger's number follows its position; the mouse has none.
    bool finger = c == "ui" && w.size() == at + 3;
    if ((w.size() != at + 2 && !finger) || !(x = Coord(w[at])) || !(y = Coord(w[at + 1])))
      return "expected finite X Y after '" + c + "'";
    e.pos = {*x, *y};
    if (finger) {
      const std::string& f = w[at + 2];
      // At most four digits without a leading zero means 1 to 9999, so std::stoi below cannot
      // throw. Zero is refused because it means the mouse.
      if (f.empty() || f.size() > 4 || f.find_first_not_of("0123456789") != std::string::npos ||
          f[0] == '0')
        return "expected a finger number from 1 to 9999 after the position";
      e.pointer = std::stoi(f);
    }
    return {};
  }
  if (c == "r" || c == "q") {
    if (w.size() != 1) return c + " takes nothing after it";
    e.kind = c == "r" ? Kind::ReleaseAll : Kind::Quit;
    return {};
  }
  if (c == "pref") {
    std::optional<int> v;
    if (w.size() != 3 || !name(1, e.name) || !(v = Parse<int>(w[2])))
      return "expected 'pref KEY VALUE' with a whole 32-bit VALUE";
    e.kind = Kind::Pref;
    // Goes through a number and back, so "007" is kept as "7", the form ReplayEventLine writes.
    e.source = std::to_string(*v);
    return {};
  }
  if (c == "ad") {
    if (w.size() != 3 || !name(1, e.name) || !name(2, e.source))
      return "expected 'ad ready|next VALUE'";
    // An ad event carries its verb in name and its value in source; only these five pairs are
    // accepted.
    bool ok = (e.name == "ready" && (e.source == "on" || e.source == "off")) ||
              (e.name == "next" &&
               (e.source == "finished" || e.source == "skipped" || e.source == "failed"));
    if (!ok) return "expected 'ad ready on|off' or 'ad next finished|skipped|failed'";
    e.kind = Kind::Ad;
    return {};
  }
  return "unknown record '" + c + "'";
}

}  // namespace

// Reads a recording line by line: the header, then one frame at a time, keeping only the frame
// under way. Shared by the whole-text parser and the streaming reader.
class ReplayLineParser {
 public:
  // What one line led to: More asks for the next line, Frame means TakeFrame has a finished frame,
  // End means the closing line was accepted, and Error means error() holds the reason. After an
  // Error the callers stop feeding lines.
  enum class Step { More, Frame, End, Error };

  Step Line(const std::string& line) {
    // Blank lines are counted too, so the number in an error message matches what an editor shows.
    ++number_;
    if (number_ == 1) {
      // The whole line has to match, so a different version number or a trailing carriage return
      // is refused.
      if (line != kMagic) {
        error_ = "not a floodbite replay (the first line is not '" + std::string(kMagic) + "')";
        return Step::Error;
      }
      return Step::More;
    }
    if (line.size() > 4096) return Fail("line too long");
    std::vector<std::string> w;
    std::istringstream words(line);
    for (std::string t; words >> t;) w.push_back(t);
    if (w.empty()) return Step::More;
    // Reached only by lines with words in them: blank lines after "end" are still accepted.
    if (ended_) return Fail("records after 'end'");
    const std::string& c = w[0];
    Replay& r = replay_;
    // Header records may come in any order. The first line that is none of them closes the header
    // for good and goes on to be read as a frame record, so a "seed" further down fails as an
    // unknown record.
    if (header_) {
      if (c == "build" && w.size() == 2 && ParseHash(w[1])) {
        r.build = w[1];
        haveBuild_ = true;
        return Step::More;
      }
      if (c == "seed") {
        auto v = w.size() == 2 ? Parse<uint64_t>(w[1]) : std::nullopt;
        if (!v) return Fail("expected 'seed N'");
        r.seed = *v;
        haveSeed_ = true;
        return Step::More;
      }
      if (c == "fps") {
        auto v = w.size() == 2 ? Parse<double>(w[1]) : std::nullopt;
        if (!v || *v < 1 || *v > 1000) return Fail("expected 'fps N' from 1 to 1000");
        r.fps = *v;
        return Step::More;
      }
      if (c == "ads") {
        if (w.size() != 2 || (w[1] != "scripted" && w[1] != "local"))
          return Fail("expected 'ads scripted|local'");
        r.ads = w[1];
        return Step::More;
      }
      if (c == "scene") {
        auto d = w.size() == 2 ? Decode(w[1]) : std::nullopt;
        if (!d || d->empty()) return Fail("expected 'scene FILE'");
        // The file names a scene for the loader to open: it must stay inside the content folder.
        fs::path scene(*d);
        bool inside = scene.is_relative() && !scene.has_root_name();
        // Any ".." is refused, even where the path would end up inside again, as in "a/../b".
        for (const fs::path& part : scene) inside = inside && part != "..";
        if (!inside) return Fail("the scene must be a path inside the content folder");
        r.scene = *d;
        return Step::More;
      }
      if (c == "pref") {
        auto k = w.size() == 3 ? Decode(w[1]) : std::nullopt;
        auto v = w.size() == 3 ? Parse<int>(w[2]) : std::nullopt;
        if (!k || !v) return Fail("expected 'pref KEY INTEGER'");
        // A key given twice keeps its last value.
        r.prefs[*k] = *v;
        return Step::More;
      }
      // A well-formed build line returned above, so one that gets here has a bad hash or the wrong
      // number of words.
      if (c == "build") return Fail("expected 'build' and 16 hexadecimal digits");
      if (!haveBuild_ || !haveSeed_) return Fail("the header needs 'build' and 'seed'");
      header_ = false;
    }
    if (c == "f") {
      auto dt = w.size() >= 2 && w.size() <= 3 ? Parse<double>(w[1]) : std::nullopt;
      if (!dt || *dt < 0 || *dt > 10) return Fail("expected 'f DT [HASH]' with DT from 0 to 10");
      pending_.dt = *dt;
      if (w.size() == 3) {
        pending_.check = ParseHash(w[2]);
        if (!pending_.check) return Fail("a trace hash is 16 hexadecimal digits");
      }
      // The "f" line closes the frame: everything gathered since the previous one moves to frame_,
      // and pending_ is reset explicitly because a moved-from object's contents are not to be
      // relied on.
      frame_ = std::move(pending_);
      pending_ = ReplayFrame{};
      inputs_ = 0;
      ++frames_;
      return Step::Frame;
    }
    // A frame's input is what a player did in a sixtieth of a second, or a window's burst:
    // far below this. Bounding it keeps a hostile file from filling memory between frames.
    if (++inputs_ > kMaxInputPerFrame)
      return Fail("more than " + std::to_string(kMaxInputPerFrame) + " records before one frame");
    if (c == "restart") {
      if (w.size() != 1) return Fail("restart takes nothing after it");
      // The input so far belongs to the session that just ended, so it is folded into one list,
      // before ahead of during. Earlier restarts are carried over, which lets several fall ahead
      // of one frame. The input count is not reset, so all of them share one frame's limit.
      std::vector<InputEvent> ending = std::move(pending_.before);
      ending.insert(ending.end(), pending_.during.begin(), pending_.during.end());
      auto restarts = std::move(pending_.restarts);
      restarts.push_back(std::move(ending));
      pending_ = ReplayFrame{};
      pending_.restarts = std::move(restarts);
    } else if (c == "s") {
      auto wd = w.size() == 3 ? Parse<int>(w[1]) : std::nullopt;
      auto ht = w.size() == 3 ? Parse<int>(w[2]) : std::nullopt;
      if (!wd || !ht || *wd < 1 || *ht < 1 || *wd > 16384 || *ht > 16384)
        return Fail("expected 's WIDTH HEIGHT' from 1 to 16384");
      pending_.screen = {*wd, *ht};
    } else if (c == "end") {
      auto n = w.size() == 3 ? Parse<long long>(w[1]) : std::nullopt;
      auto h = w.size() == 3 ? ParseHash(w[2]) : std::nullopt;
      if (!n || !h) return Fail("expected 'end FRAMES HASH'");
      // Comparing with the frames actually seen catches lines lost or added in the middle of the
      // file.
      if (*n != frames_)
        return Fail("'end' counts " + w[1] + " frames, the file holds " + std::to_string(frames_));
      r.endFrames = *n;
      r.trace = *h;
      // Input recorded after the last frame has no "f" line to close it, so it is kept apart as
      // the tail.
      r.tail = std::move(pending_);
      pending_ = ReplayFrame{};
      ended_ = true;
      return Step::End;
    } else {
      // The "+" is taken off so that ParseEvent sees the same words in both cases; a "+" alone
      // leaves nothing and is refused.
      bool during = c == "+";
      if (during) w.erase(w.begin());
      if (w.empty()) return Fail("'+' needs an input record after it");
      InputEvent e;
      if (std::string why = ParseEvent(w, e); !why.empty()) return Fail(why);
      (during ? pending_.during : pending_.before).push_back(std::move(e));
    }
    return Step::More;
  }

  // At the end of the text: Error unless the recording was whole.
  Step Finish() {
    if (number_ == 0) {
      error_ = "empty file";
      return Step::Error;
    }
    if (!ended_) {
      // The message then names the line where "end" was expected, one past the last line read.
      ++number_;
      return Fail("the recording is cut short (no 'end' line): was the game stopped?");
    }
    return Step::End;
  }

  // Holds the header, and after End also the tail, frame count and trace. Its frames are not
  // filled in here; ParseReplay collects them itself.
  Replay& replay() { return replay_; }
  // Moves the frame out, so it is good for one call after each Step::Frame.
  ReplayFrame TakeFrame() { return std::move(frame_); }
  const std::string& error() const { return error_; }

 private:
  static constexpr size_t kMaxInputPerFrame = 10000;
  Step Fail(const std::string& why) {
    error_ = "line " + std::to_string(number_) + ": " + why;
    return Step::Error;
  }

  Replay replay_;
  // pending_ gathers the frame being read; frame_ is the last finished one, waiting for TakeFrame.
  ReplayFrame pending_, frame_;
  size_t number_ = 0, inputs_ = 0;
  long long frames_ = 0;
  bool header_ = true, ended_ = false, haveBuild_ = false, haveSeed_ = false;
  std::string error_;
};

std::optional<Replay> ParseReplay(const std::string& text, std::string& error) {
  ReplayLineParser parser;
  std::istringstream in(text);
  std::vector<ReplayFrame> frames;
  auto step = ReplayLineParser::Step::More;
  // Reading goes on after End, so that records behind the closing line are noticed and refused.
  for (std::string line; step != ReplayLineParser::Step::Error && std::getline(in, line);) {
    step = parser.Line(line);
    if (step == ReplayLineParser::Step::Frame) frames.push_back(parser.TakeFrame());
  }
  if (step != ReplayLineParser::Step::Error) step = parser.Finish();
  if (step == ReplayLineParser::Step::Error) {
    error = parser.error();
    return std::nullopt;
  }
  Replay r = std::move(parser.replay());
  r.frames = std::move(frames);
  return r;
}

// Keeps a pointer to the caller's Replay, which must therefore outlive the reader. The header is a
// copy without the frames.
ReplayReader::ReplayReader(const Replay& inMemory) : memory_(&inMemory), header_(inMemory) {
  header_.frames.clear();
}

// Defaulted down here because destroying the owned parser needs its full definition, which stands
// above.
ReplayReader::ReplayReader() = default;
ReplayReader::~ReplayReader() = default;

namespace {

// Gives the reason it failed, or nothing with the stream open. Open calls it for both passes, so
// the size limit holds for the second one too.
std::optional<std::string> OpenRecording(const fs::path& file, std::ifstream& in) {
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) return "no such file";
  auto size = fs::file_size(file, ec);
  if (ec) return ec.message();
  if (size > kMaxFileBytes) return "larger than " + std::to_string(kMaxFileBytes >> 20) + " MB";
  in.open(file, std::ios::binary);
  if (!in) return "cannot be read";
  return std::nullopt;
}

}  // namespace

std::unique_ptr<ReplayReader> ReplayReader::Open(const fs::path& file, std::string& error) {
  // Checked whole first, keeping nothing, so a bad file is refused before it plays; then read
  // again frame by frame as it plays.
  std::ifstream check;
  if (auto why = OpenRecording(file, check)) {
    error = *why;
    return nullptr;
  }
  ReplayLineParser parser;
  auto step = ReplayLineParser::Step::More;
  for (std::string line; step != ReplayLineParser::Step::Error && std::getline(check, line);)
    step = parser.Line(line);
  // Asked before Finish, or a read fault would be reported as a recording cut short.
  if (check.bad()) {
    error = "cannot be read";
    return nullptr;
  }
  if (step != ReplayLineParser::Step::Error) step = parser.Finish();
  if (step == ReplayLineParser::Step::Error) {
    error = parser.error();
    return nullptr;
  }
  std::unique_ptr<ReplayReader> reader(new ReplayReader());
  // Taken from the checking pass, so the seed, scene and preferences are there before the first
  // frame is asked for.
  reader->header_ = std::move(parser.replay());
  reader->in_ = std::make_unique<std::ifstream>();
  if (auto why = OpenRecording(file, *reader->in_)) {
    error = *why;
    return nullptr;
  }
  // The second pass needs a parser of its own: the first has already seen "end" and would refuse
  // every further record.
  reader->parser_ = std::make_unique<ReplayLineParser>();
  return reader;
}

// Gives the next frame, from memory or from the file. Nothing means either the recorded end or a
// fault; failure_ tells them apart, being set only for a fault.
std::optional<ReplayFrame> ReplayReader::Next() {
  if (memory_) {
    if (next_ >= memory_->frames.size()) return std::nullopt;
    // A copy, so the Replay in memory stays whole and can be played again.
    return memory_->frames[next_++];
  }
  if (!in_ || !failure_.empty()) return std::nullopt;
  for (std::string line; std::getline(*in_, line);) {
    switch (parser_->Line(line)) {
      case ReplayLineParser::Step::Frame:
        ++next_;
        return parser_->TakeFrame();
      case ReplayLineParser::Step::End:
        return std::nullopt;
      case ReplayLineParser::Step::Error:
        failure_ = "the file changed while it played: " + parser_->error();
        return std::nullopt;
      case ReplayLineParser::Step::More:
        break;
    }
  }
  // The first pass found an "end" line, so running out of lines before one means the file is no
  // longer the one that was checked.
  failure_ = "the file changed while it played: it ends early";
  return std::nullopt;
}

// Loads the whole recording at once, text and frames together, so it needs far more memory than
// ReplayReader::Open on a long session.
std::optional<Replay> ReadReplay(const fs::path& file, std::string& error) {
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) {
    error = "no such file";
    return std::nullopt;
  }
  auto size = fs::file_size(file, ec);
  if (ec || size > kMaxFileBytes) {
    error = ec ? ec.message() : "larger than " + std::to_string(kMaxFileBytes >> 20) + " MB";
    return std::nullopt;
  }
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  if (!in && !in.eof()) {
    error = "cannot be read";
    return std::nullopt;
  }
  return ParseReplay(text.str(), error);
}
